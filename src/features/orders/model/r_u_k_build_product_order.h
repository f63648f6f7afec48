#pragma once

#include "core/json/json.h"
#include "core/models/non_ruk_tracking_model.h"
#include "core/models/product_production_code_model.h"
#include "core/models/ruk_carcass_model.h"

#include <QList>
#include <QString>
#include <optional>

namespace qv {

// One build row of an order line: a box or unit the plant put together, with its tracking data. All three
// tracking records are always present; the line's tracking kind says which one counts.
struct RUKBuildProductOrder {
    QString uuid; // the row's identity within its line
    qint64 id = 0; // 0 until saved
    qint64 orderId = 0;
    qint64 orderProductId = 0;
    double unitQuantity = 0.0;
    qint64 unitId = 0; // a RUKUnitTypes id
    double price = 0.0;
    double perUnitQty = 0.0; // built quantity, in perUnitQtyUnitId
    qint64 perUnitQtyUnitId = 0;
    double weightInLbs = 0.0;
    double weightInKgs = 0.0;
    qint64 boxNumber = 0;
    qint64 palletNumber = 0;
    ProductProductionCodeModel buildItemProductionCode;
    NonRUKTrackingModel buildItemNonRUKTracking;
    RUKCarcassModel buildItemCarcass;

    static RUKBuildProductOrder empty() { return {}; }
    // The thirteen plain keys are required with their exact kinds (reals as 3.0, never 3); a missing or null
    // tracking record reads as that record's empty value.
    static RUKBuildProductOrder fromJson(const ordered_json& obj);
    static QList<RUKBuildProductOrder> fromJsonList(const ordered_json& list);
    ordered_json toJson() const;

    struct Changes {
        std::optional<QString> uuid;
        std::optional<qint64> id;
        std::optional<qint64> orderId;
        std::optional<qint64> orderProductId;
        std::optional<double> unitQuantity;
        std::optional<qint64> unitId;
        std::optional<double> price;
        std::optional<double> perUnitQty;
        std::optional<qint64> perUnitQtyUnitId;
        std::optional<double> weightInLbs;
        std::optional<double> weightInKgs;
        std::optional<qint64> boxNumber;
        std::optional<qint64> palletNumber;
        std::optional<ProductProductionCodeModel> buildItemProductionCode;
        std::optional<NonRUKTrackingModel> buildItemNonRUKTracking;
        std::optional<RUKCarcassModel> buildItemCarcass;
    };
    RUKBuildProductOrder copyWith(const Changes& changes) const;

    friend bool operator==(const RUKBuildProductOrder&, const RUKBuildProductOrder&) = default;
};

} // namespace qv
