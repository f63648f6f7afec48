#pragma once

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

struct GpsPosition {
    double latitude = 0;
    double longitude = 0;
    double accuracy = 0;
};

// May ask the user for location permission.
QCoro::Task<std::optional<GpsPosition>> getGpsPosition();
// Never asks; none when permission is not granted already.
QCoro::Task<std::optional<GpsPosition>> getGpsPositionIfGranted();

// What the position getters need of the platform.
class LocationPlatform {
public:
    enum class Permission { granted, denied, deniedForever };
    virtual ~LocationPlatform() = default;
    virtual bool isServiceEnabled() = 0;
    virtual Permission permission() = 0;
    virtual QCoro::Task<Permission> requestPermission() = 0;
    // Gives up after `timeout` (8 s from the getters) with nullopt; may also throw on failure.
    virtual QCoro::Task<std::optional<GpsPosition>> currentPosition(std::chrono::milliseconds timeout) = 0;

    // The device's, through the location module, unless a test installed another.
    static LocationPlatform& instance();
    static void setInstanceForTesting(std::shared_ptr<LocationPlatform> platform);
};

// The location module's exported function: a new platform, owned by the caller.
using LocationPlatformFactory = LocationPlatform* (*)();
inline constexpr char kLocationModule[] = "quarvel_location";
inline constexpr char kLocationFactory[] = "quarvelLocationPlatform";

namespace deviceinfo {
// The IPv4 choice, apart from the system's interface list: each interface's addresses in order.
struct InterfaceAddresses {
    bool isLoopback = false;
    QStringList addresses; // textual, IPv4 and IPv6 mixed
};
std::optional<QString> firstUsableIpv4(const QList<InterfaceAddresses>& interfaces);
} // namespace deviceinfo

} // namespace qv
