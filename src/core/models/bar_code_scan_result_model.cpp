/*
 * Writes a scan as JSON and copies it with changes; a set but empty text still replaces.
 */
#include "core/models/bar_code_scan_result_model.h"

namespace qv {

ordered_json BarCodeScanResultModel::toJson() const {
    return {{"Type", Type}, {"BarCode", BarCode}};
}

BarCodeScanResultModel BarCodeScanResultModel::copyWith(const Changes& c) const {
    return {c.Type.value_or(Type), c.BarCode.value_or(BarCode)};
}

} // namespace qv
