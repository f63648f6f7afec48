/*
 * Changes the shared presence state by replacing it: a method copies the current state with one
 * part altered and passes the copy to setState, so a status change keeps the devices and a device
 * change keeps the status.
 */
#include "core/presence/device_presence_hub_notifier.h"

namespace qv {
namespace {

// Takes the list by value, so the one inside the current state is not altered.
QList<DevicePresenceModel> without(QList<DevicePresenceModel> devices, const QString& connectionId) {
    devices.removeIf([&](const DevicePresenceModel& d) { return d.connectionId == connectionId; });
    return devices;
}

} // namespace

DevicePresenceHubNotifier& DevicePresenceHubNotifier::instance() {
    static DevicePresenceHubNotifier notifier;
    return notifier;
}

void DevicePresenceHubNotifier::setStatus(PresenceHubStatus status) {
    setState(state().copyWith({.status = status}));
}

void DevicePresenceHubNotifier::setPresenceList(QList<DevicePresenceModel> devices) {
    setState(state().copyWith({.devices = std::move(devices)}));
}

void DevicePresenceHubNotifier::addOrUpdateDevice(const DevicePresenceModel& device) {
    // Removal and append move an updated device to the end: [a, b] updated with a becomes [b, a].
    QList<DevicePresenceModel> devices = without(state().devices, device.connectionId);
    devices.append(device);
    setState(state().copyWith({.devices = std::move(devices)}));
}

void DevicePresenceHubNotifier::removeDevice(const QString& connectionId) {
    setState(state().copyWith({.devices = without(state().devices, connectionId)}));
}

} // namespace qv
