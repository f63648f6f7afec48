/*
 * Builds a device record from the hub's JSON. fromJson insists on an object and then takes the
 * fields through small readers that put up with absent or odd values. Only the coordinates are
 * strict: a wrong one throws, so the caller gets no half-filled record.
 */
#include "core/presence/device_presence_model.h"

#include "core/presence/presence_json.h"

namespace qv {
namespace {

QString text(const ordered_json& obj, const char* key) {
    return presence::textForm(json::find(obj, key));
}

// Takes 42 and "42" alike as 42. Missing, null, non-numeric or overflowing values give 0.
qint64 userIdOf(const ordered_json& obj) {
    const ordered_json* value = json::find(obj, "userId");
    if (value != nullptr && value->is_number_integer()) {
        return value->get<qint64>();
    }
    bool ok = false;
    const qint64 parsed = presence::textForm(value).toLongLong(&ok, 10);
    return ok ? parsed : 0;
}

// An absent time and one that cannot be parsed both become the moment of reading, so such a device
// read twice can compare unequal.
DateTime connectedAtOf(const ordered_json& obj) {
    const ordered_json* value = json::find(obj, "connectedAt");
    if (value == nullptr) {
        return DateTime::now();
    }
    return DateTime::parse(presence::textForm(value)).value_or(DateTime::now());
}

std::optional<double> coordinateOf(const ordered_json& obj, const char* key) {
    const ordered_json* value = json::find(obj, key);
    if (value == nullptr || value->is_null()) {
        return std::nullopt;
    }
    // Missing and null mean no position, but a text such as "1.5" is an error and is not
    // converted.
    if (!value->is_number()) {
        throw JsonReadError(key, "a coordinate must be a number");
    }
    return value->get<double>();
}

} // namespace

DevicePresenceModel DevicePresenceModel::fromJson(const ordered_json& obj) {
    json::requireObject(obj, "device");
    DevicePresenceModel m;
    m.connectionId = text(obj, "connectionId");
    m.platform = text(obj, "platform");
    m.deviceName = text(obj, "deviceName");
    m.manufacturer = text(obj, "manufacturer");
    m.ipAddress = text(obj, "ipAddress");
    m.appVersion = text(obj, "appVersion");
    m.userId = userIdOf(obj);
    m.userName = text(obj, "userName");
    m.profileCode = text(obj, "profileCode");
    m.connectedAt = connectedAtOf(obj);
    m.latitude = coordinateOf(obj, "latitude");
    m.longitude = coordinateOf(obj, "longitude");
    m.accuracy = coordinateOf(obj, "accuracy");
    return m;
}

} // namespace qv
