#pragma once

#include "core/platform/location_platform.h"

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>

namespace qv {

// The facts the client reports about the PC it runs on. The back end expects the keys of a
// Windows machine; on Linux the same keys are filled from the system (see device_info.cpp).
QCoro::Task<QString> getDeviceInfo();
// The machine id, or "" when the system does not tell one.
QCoro::Task<QString> getDeviceId();
// The first IPv4 address that is neither loopback nor link-local, in the system's interface order.
QCoro::Task<std::optional<QString>> getIpAddress();

// May ask the user for location permission.
QCoro::Task<std::optional<GpsPosition>> getGpsPosition();
// Never asks; none when permission is not granted already.
QCoro::Task<std::optional<GpsPosition>> getGpsPositionIfGranted();

namespace deviceinfo {
// The IPv4 choice, apart from the system's interface list: each interface's addresses in order.
struct InterfaceAddresses {
    bool isLoopback = false;
    QStringList addresses; // textual, IPv4 and IPv6 mixed
};
std::optional<QString> firstUsableIpv4(const QList<InterfaceAddresses>& interfaces);
// A kernel release as one number, like a build number: "6.1.0-18-amd64" -> 60100; 0 when it does
// not start with major.minor.
qint64 kernelBuildNumber(QStringView release);
} // namespace deviceinfo

} // namespace qv
