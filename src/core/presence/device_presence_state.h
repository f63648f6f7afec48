/*
 * Keeps the connection status and the device list together as one value. A change is made by
 * copyWith, which returns a new state and leaves the old one as it was.
 */
#pragma once

#include "core/presence/device_presence_model.h"
#include "core/presence/presence_hub_status.h"

#include <QList>
#include <optional>

namespace qv {

// The presence connection's status and the devices the hub reports.
struct DevicePresenceState {
    PresenceHubStatus status = PresenceHubStatus::disconnected;
    QList<DevicePresenceModel> devices;

    static DevicePresenceState initial() { return {}; }

    struct Changes {
        // An unset field keeps the current value. An empty list is a set value, so it clears the
        // devices.
        std::optional<PresenceHubStatus> status;
        std::optional<QList<DevicePresenceModel>> devices;
    };
    DevicePresenceState copyWith(const Changes& changes) const {
        return {changes.status.value_or(status), changes.devices.value_or(devices)};
    }

    friend bool operator==(const DevicePresenceState&, const DevicePresenceState&) = default;
};

} // namespace qv
