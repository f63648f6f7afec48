/*
 * Collects facts about the machine, picks its network address and asks for its position. The
 * machine facts come straight from system calls and go out as one JSON text. Position requests go
 * through a replaceable platform object, by default one that loads the location module when first
 * asked. Each step there can end the request early with no position, and exceptions end it the
 * same way, so callers have a single failure case. The version and address choices take their
 * input as parameters and can be run without the real system.
 */
#include "core/deviceinfo/device_info.h"

#include "core/json/json.h"
#include "core/platform/interface_lister.h"
#include "core/platform/platform_module.h"

#include <QDebug>
#include <QHostAddress>
#include <QSysInfo>
#include <QThread>

#include <pwd.h>
#include <unistd.h>

namespace qv {

namespace {

// Handed to the platform as the limit for finding a position; time spent on the permission
// question comes before it and is not counted.
constexpr auto kPositionTimeout = std::chrono::seconds(8);

// The account database goes first, by the real user id, because USER may be unset or changed by
// the surrounding environment.
QString loginName() {
    if (const passwd* pw = getpwuid(getuid()); pw != nullptr && pw->pw_name != nullptr) {
        return QString::fromLocal8Bit(pw->pw_name);
    }
    return qEnvironmentVariable("USER");
}

// The digits at `pos` as a number (pos moves past them), or none when there are none.
std::optional<qint64> readNumber(QStringView text, qsizetype& pos) {
    const qsizetype start = pos;
    while (pos < text.size() && text.at(pos).isDigit()) {
        ++pos;
    }
    if (pos == start) {
        return std::nullopt;
    }
    // A run of digits too long for 64 bits converts to 0 here and still counts as a number.
    return text.sliced(start, pos - start).toLongLong();
}

// The page count is widened before multiplying, so a 32-bit long cannot overflow: 2097152 pages of
// 4096 bytes give 8192. sysconf answers -1 for a value it cannot tell, which ends as 0.
qint64 memoryInMegabytes() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    return pages > 0 && pageSize > 0 ? static_cast<qint64>(pages) * pageSize / (1024 * 1024) : 0;
}

QString machineId() { return QString::fromLatin1(QSysInfo::machineUniqueId()); }

// The positioning framework through the location module, loaded at the first question. Without the
// module the device has no location service.
class ModuleLocationPlatform : public LocationPlatform {
public:
    ModuleLocationPlatform()
        : module_(QString::fromLatin1(kLocationModule), kLocationFactory) {}

    bool isServiceEnabled() override { return system() != nullptr && system()->isServiceEnabled(); }
    Permission permission() override { return system() ? system()->permission() : Permission::denied; }
    QCoro::Task<Permission> requestPermission() override {
        if (!system()) {
            co_return Permission::denied;
        }
        co_return co_await system()->requestPermission();
    }
    QCoro::Task<std::optional<GpsPosition>> currentPosition(std::chrono::milliseconds timeout) override {
        if (!system()) {
            co_return std::nullopt;
        }
        co_return co_await system()->currentPosition(timeout);
    }

private:
    // Creates the real platform on demand and owns it from then on. While no entry point is found
    // nothing is stored, so each later question tries the module again.
    LocationPlatform* system() {
        if (!system_) {
            if (const auto factory = reinterpret_cast<LocationPlatformFactory>(module_.entry())) {
                system_.reset(factory());
            }
        }
        return system_.get();
    }

    // Declared before system_ and therefore destroyed after it: the platform object goes first,
    // then the module whose factory made it.
    PlatformModule module_;
    std::unique_ptr<LocationPlatform> system_;
};

// The one place that holds the platform. Emptying it through the test setter makes the next
// instance() call build the module-backed one again.
std::shared_ptr<LocationPlatform>& locationSlot() {
    static std::shared_ptr<LocationPlatform> platform;
    return platform;
}

// The checks run from cheap to costly: service, known permission, question to the user, then the
// position itself. With mayAsk false, a denied permission ends the request without a question.
// Exceptions from the awaited calls surface at co_await, inside this try, and become nullopt.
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
        slot = std::make_shared<ModuleLocationPlatform>();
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
    facts["buildNumber"] = deviceinfo::kernelBuildNumber(QSysInfo::kernelVersion());
    facts["deviceId"] = machineId();
    facts["registeredOwner"] = loginName();
    // Keeps the reported count at 1 or more, even if Qt cannot detect the processors.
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

// Read by hand: a regular expression here was the only one start-up compiled.
qint64 kernelBuildNumber(QStringView release) {
    qsizetype pos = 0;
    const std::optional<qint64> major = readNumber(release, pos);
    if (!major || pos >= release.size() || release.at(pos) != u'.') {
        return 0;
    }
    ++pos;
    const std::optional<qint64> minor = readNumber(release, pos);
    if (!minor) {
        return 0;
    }
    std::optional<qint64> patch;
    if (pos < release.size() && release.at(pos) == u'.') {
        ++pos;
        patch = readNumber(release, pos);
    }
    return *major * 10000 + *minor * 100 + patch.value_or(0);
}

std::optional<QString> firstUsableIpv4(const QList<InterfaceAddresses>& interfaces) {
    for (const InterfaceAddresses& nic : interfaces) {
        // The whole interface is skipped, whatever addresses it carries; the address test below
        // catches loopback addresses on other interfaces.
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
