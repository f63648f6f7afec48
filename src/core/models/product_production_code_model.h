/*
 * Declares a production code as four plain texts, with JSON conversion, a copy that takes changes,
 * and memberwise equality.
 */
#pragma once

#include "core/json/json.h"

#include <QString>
#include <optional>

namespace qv {

// The production code of a build line.
struct ProductProductionCodeModel {
    // Month and day are texts, so a leading zero as in "05" is kept. The member order is relied on
    // by fromMap and copyWith.
    QString month;
    QString day;
    QString productCode;
    QString batchNumber;

    static ProductProductionCodeModel empty() { return {}; }
    // All four keys are required texts.
    static ProductProductionCodeModel fromMap(const ordered_json& map);
    ordered_json toJson() const;

    // An unset field means "keep the current value"; an empty text that is set does replace it.
    struct Changes {
        std::optional<QString> month;
        std::optional<QString> day;
        std::optional<QString> productCode;
        std::optional<QString> batchNumber;
    };
    ProductProductionCodeModel copyWith(const Changes& changes) const;

    friend bool operator==(const ProductProductionCodeModel&, const ProductProductionCodeModel&) = default;
};

} // namespace qv
