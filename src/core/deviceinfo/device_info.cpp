#include "core/deviceinfo/device_info.h"

#include "core/json/json.h"
#include "core/platform/interface_lister.h"

#include <QCoroSignal>
#include <QDebug>
#include <QGeoPositionInfoSource>
#include <QHostAddress>
#include <QRegularExpression>
#include <QSysInfo>
#include <QThread>

#include <pwd.h>
#include <unistd.h>

namespace qv {

namespace {

constexpr auto kPositionTimeout = std::chrono::seconds(8);

QString loginName() {
    if (const passwd* pw = getpwuid(getuid()); pw != nullptr && pw->pw_name != nullptr) {
        return QString::fromLocal8Bit(pw->pw_name);
    }
    return qEnvironmentVariable("USER");
}

// "6.1.0-18-amd64" -> 60100: the kernel release as one number, like a build number.
qint64 kernelBuildNumber() {
    const auto m = QRegularExpression(QStringLiteral("^(\\d+)\\.(\\d+)(?:\\.(\\d+))?")).match(QSysInfo::kernelVersion());
    if (!m.hasMatch()) {
        return 0;
    }
    return m.captured(1).toLongLong() * 10000 + m.captured(2).toLongLong() * 100 + m.captured(3).toLongLong();
}

qint64 memoryInMegabytes() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    return pages > 0 && pageSize > 0 ? static_cast<qint64>(pages) * pageSize / (1024 * 1024) : 0;
}

QString machineId() { return QString::fromLatin1(QSysInfo::machineUniqueId()); }

// Qt 6.4 has no location permission model on Linux: a position source that exists may be used.
class SystemLocationPlatform : public LocationPlatform {
public:
    bool isServiceEnabled() override { return source() != nullptr; }
    Permission permission() override { return Permission::granted; }
    QCoro::Task<Permission> requestPermission() override { co_return Permission::granted; }

    QCoro::Task<std::optional<GpsPosition>> currentPosition(std::chrono::milliseconds timeout) override {
        QGeoPositionInfoSource* src = source();
        if (src == nullptr) {
            co_return std::nullopt;
        }
        src->requestUpdate(static_cast<int>(timeout.count()));
        const auto info = co_await qCoro(src, &QGeoPositionInfoSource::positionUpdated, timeout);
        if (!info || !info->isValid()) {
            co_return std::nullopt;
        }
        GpsPosition p{info->coordinate().latitude(), info->coordinate().longitude(), 0};
        if (info->hasAttribute(QGeoPositionInfo::HorizontalAccuracy)) {
            p.accuracy = info->attribute(QGeoPositionInfo::HorizontalAccuracy);
        }
        co_return p;
    }

private:
    QGeoPositionInfoSource* source() {
        if (!probed_) {
            probed_ = true;
            source_.reset(QGeoPositionInfoSource::createDefaultSource(nullptr));
        }
        return source_.get();
    }

    bool probed_ = false;
    std::unique_ptr<QGeoPositionInfoSource> source_;
};

std::shared_ptr<LocationPlatform>& locationSlot() {
    static std::shared_ptr<LocationPlatform> platform;
    return platform;
}

QCoro::Task<std::optional<GpsPosition>> position(bool mayAsk) {
    try {
        LocationPlatform& platform = LocationPlatform::instance();
        if (!platform.isServiceEnabled()) {
            co_return std::nullopt;
        }
        LocationPlatform::Permission permission = platform.permission();
        if (permission == LocationPlatform::Permission::denied && mayAsk) {
            permission = co_await platform.requestPermission();
        }
        if (permission != LocationPlatform::Permission::granted) {
            co_return std::nullopt;
        }
        co_return co_await platform.currentPosition(kPositionTimeout);
    } catch (const std::exception&) {
        co_return std::nullopt;
    }
}

} // namespace

LocationPlatform& LocationPlatform::instance() {
    auto& slot = locationSlot();
    if (!slot) {
        slot = std::make_shared<SystemLocationPlatform>();
    }
    return *slot;
}

void LocationPlatform::setInstanceForTesting(std::shared_ptr<LocationPlatform> platform) {
    locationSlot() = std::move(platform);
}

QCoro::Task<QString> getDeviceInfo() {
    ordered_json facts;
    facts["platform"] = "Windows";
    facts["computerName"] = QSysInfo::machineHostName();
    facts["manufacturer"] = "Microsoft";
    facts["productName"] = QSysInfo::prettyProductName();
    facts["displayVersion"] = QSysInfo::productVersion();
    facts["buildNumber"] = kernelBuildNumber();
    facts["deviceId"] = machineId();
    facts["registeredOwner"] = loginName();
    facts["numberOfCores"] = static_cast<qint64>(std::max(1, QThread::idealThreadCount()));
    facts["systemMemoryInMegabytes"] = memoryInMegabytes();
    co_return json::writeCompactText(facts);
}

QCoro::Task<QString> getDeviceId() { co_return machineId(); }

QCoro::Task<std::optional<QString>> getIpAddress() {
    co_return deviceinfo::firstUsableIpv4(InterfaceLister::instance().interfaces());
}

QCoro::Task<std::optional<GpsPosition>> getGpsPosition() { return position(true); }

QCoro::Task<std::optional<GpsPosition>> getGpsPositionIfGranted() { return position(false); }

namespace deviceinfo {

std::optional<QString> firstUsableIpv4(const QList<InterfaceAddresses>& interfaces) {
    for (const InterfaceAddresses& nic : interfaces) {
        if (nic.isLoopback) {
            continue;
        }
        for (const QString& text : nic.addresses) {
            const QHostAddress address(text);
            if (address.protocol() != QAbstractSocket::IPv4Protocol || address.isLoopback() || address.isLinkLocal()) {
                continue;
            }
            return address.toString();
        }
    }
    return std::nullopt;
}

} // namespace deviceinfo
} // namespace qv
