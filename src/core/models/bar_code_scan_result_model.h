#pragma once

#include "core/json/json.h"

#include <QString>
#include <optional>

namespace qv {

// One reading of the hardware scanner.
struct BarCodeScanResultModel {
    QString Type;    // the symbology name the scanner reports
    QString BarCode; // the decoded content

    static BarCodeScanResultModel empty() { return {}; }
    ordered_json toJson() const;

    struct Changes {
        std::optional<QString> Type;
        std::optional<QString> BarCode;
    };
    BarCodeScanResultModel copyWith(const Changes& changes) const;

    friend bool operator==(const BarCodeScanResultModel&, const BarCodeScanResultModel&) = default;
};

} // namespace qv
