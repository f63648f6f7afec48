#pragma once

#include "core/presence/device_presence_state.h"
#include "core/state/notifier.h"

namespace qv {

// The presence state for the whole process; a plain notifier, not a provider of the container.
class DevicePresenceHubNotifier : public Notifier<DevicePresenceState> {
public:
    static DevicePresenceHubNotifier& instance();

    void setStatus(PresenceHubStatus status);
    void setPresenceList(QList<DevicePresenceModel> devices);
    // Drops the devices with the same connection id, then appends this one.
    void addOrUpdateDevice(const DevicePresenceModel& device);
    void removeDevice(const QString& connectionId);
};

// The process-wide instance under the name the rest of the client knows.
inline DevicePresenceHubNotifier& devicePresenceHubNotifierInstance() {
    return DevicePresenceHubNotifier::instance();
}

} // namespace qv
