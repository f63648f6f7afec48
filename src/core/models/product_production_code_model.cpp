/*
 * Reads, writes and copies the four texts of a production code, using the same keys in both
 * directions so that toJson output can be read by fromMap.
 */
#include "core/models/product_production_code_model.h"

namespace qv {

ProductProductionCodeModel ProductProductionCodeModel::fromMap(const ordered_json& map) {
    json::requireObject(map, "ProductProductionCodeModel");
    // Filled by position into four QString members, so this order must follow the declaration; the
    // compiler would not notice a swap.
    return {json::toText(map, "month"), json::toText(map, "day"), json::toText(map, "productCode"),
            json::toText(map, "batchNumber")};
}

ordered_json ProductProductionCodeModel::toJson() const {
    return {{"month", month}, {"day", day}, {"productCode", productCode}, {"batchNumber", batchNumber}};
}

ProductProductionCodeModel ProductProductionCodeModel::copyWith(const Changes& c) const {
    return {c.month.value_or(month), c.day.value_or(day), c.productCode.value_or(productCode),
            c.batchNumber.value_or(batchNumber)};
}

} // namespace qv
