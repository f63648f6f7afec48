#pragma once

#include "core/json/json.h"

#include <QList>
#include <QString>

namespace qv {

// One row of an equipment's mechanical ratings. Every key is required; the air flow and the
// capacity must be written as reals on the wire.
struct EmMechanicalSpecsModel {
    qint64 id = 0;
    qint64 equipmentId = 0;
    qint64 rpm = 0;
    qint64 maxPsi = 0;
    double cfmRequired = 0.0;
    qint64 staticWeight = 0;
    qint64 dynamicLoad = 0;
    double capacityThroughput = 0.0;
    QString unitOfMeasure;

    static EmMechanicalSpecsModel empty() { return {}; }
    static EmMechanicalSpecsModel fromJson(const ordered_json& obj);
    static QList<EmMechanicalSpecsModel> fromJsonList(const ordered_json& list);
    ordered_json toJson() const;

    friend bool operator==(const EmMechanicalSpecsModel&, const EmMechanicalSpecsModel&) = default;
};

} // namespace qv
