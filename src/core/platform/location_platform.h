#pragma once

#include <QCoroTask>

#include <chrono>
#include <memory>
#include <optional>

namespace qv {

struct GpsPosition {
    double latitude = 0;
    double longitude = 0;
    double accuracy = 0;
};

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

} // namespace qv
