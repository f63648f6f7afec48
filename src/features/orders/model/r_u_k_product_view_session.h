#pragma once

#include "core/json/json.h"
#include "core/models/product_scan_option_model.h"

#include <QHashFunctions>
#include <QString>
#include <optional>

namespace qv {

// What the user has chosen on the product view before adding the product to the cart. The order carries it
// as a JSON document nested in a string, so it survives with the cached cart.
struct RUKProductViewSession {
    bool hasScanOption = false;
    qint64 selectedScanOptionID = 0;
    std::optional<ProductScanOptionModel> selectedScanOption;
    double enteredQuantity = 1.0;

    static RUKProductViewSession empty() { return {}; }
    // A missing quantity reads as 0.0, not as empty()'s 1.0.
    static RUKProductViewSession fromMap(const ordered_json& map);
    ordered_json toMap() const;
    QString toJson() const; // the text of toMap()

    // "RUKProductViewSession(hasScanOption: false, selectedScanOptionID: 0, ...)", for diagnostics.
    QString toString() const;

    struct Changes {
        std::optional<bool> hasScanOption;
        std::optional<qint64> selectedScanOptionID;
        std::optional<ProductScanOptionModel> selectedScanOption;
        std::optional<double> enteredQuantity;
    };
    RUKProductViewSession copyWith(const Changes& changes) const;

    // The option compares by value; the quantity numerically.
    friend bool operator==(const RUKProductViewSession&, const RUKProductViewSession&) = default;
};

// The four fields' hashes combined by exclusive or.
size_t qHash(const RUKProductViewSession& session, size_t seed = 0);

} // namespace qv
