#pragma once

#include "core/json/json.h"
#include "core/time/date_time.h"

#include <QString>
#include <optional>

namespace qv {

// One device as the presence hub reports it. Two devices are the same when their connection ids are.
struct DevicePresenceModel {
    QString connectionId;
    QString platform;
    QString deviceName;
    QString manufacturer;
    QString ipAddress;
    QString appVersion;
    qint64 userId = 0;
    QString userName;
    QString profileCode;
    DateTime connectedAt;
    std::optional<double> latitude;
    std::optional<double> longitude;
    std::optional<double> accuracy; // metres

    // Lenient: texts take any value's text form, userId any integer or decimal text, connectedAt
    // falls back to now. Throws JsonReadError only for a coordinate that is not a number, or `obj`
    // not being an object.
    static DevicePresenceModel fromJson(const ordered_json& obj);

    friend bool operator==(const DevicePresenceModel&, const DevicePresenceModel&) = default;
};

} // namespace qv
