#pragma once

#include "core/json/json.h"

#include <QList>
#include <QString>

namespace qv {

// One row of an equipment's electrical ratings. Every key is required; the amperes and kilowatts
// must be written as reals on the wire (5.0, not 5). Only the horsepower has a default and takes an
// integer.
struct EmElectricalSpecsModel {
    qint64 id = 0;
    qint64 equipmentId = 0;
    qint64 voltageVac = 0;
    qint64 phase = 0;
    qint64 frequencyHz = 0;
    double fullLoadAmps = 0.0;
    double startupLoadAmps = 0.0;
    double powerKw = 0.0;
    double powerHp = 0.0;
    QString plugType;
    bool vfdInstalled = false;

    static EmElectricalSpecsModel empty() { return {}; }
    static EmElectricalSpecsModel fromJson(const ordered_json& obj);
    static QList<EmElectricalSpecsModel> fromJsonList(const ordered_json& list);
    ordered_json toJson() const;

    friend bool operator==(const EmElectricalSpecsModel&, const EmElectricalSpecsModel&) = default;
};

} // namespace qv
