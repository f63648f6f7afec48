/*
 * Checks the facts gathered about the machine: the JSON description, the IPv4 address, the kernel
 * build number and the GPS position. Pure helpers are tested with tables of values. The getters
 * that depend on the machine run either against the real system, with loose expectations, or
 * against a fake installed through setInstanceForTesting. Such a fake is shared by the whole
 * process, so each test that installs one takes it out again at its end.
 */
#include "core/deviceinfo/device_info.h"

#include "core/json/json.h"
#include "core/platform/interface_lister.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

using namespace qv;
using Permission = LocationPlatform::Permission;

TEST(DeviceInfo, TenKeysInOrderWithTheConstantsTheBackEndExpects) {
    // Reading into ordered_json keeps the keys in the order of the text; a sorting JSON type would
    // make the order check below meaningless.
    const ordered_json facts = json::parse(test::runTask(getDeviceInfo()));
    std::vector<std::string> keys;
    for (const auto& item : facts.items()) {
        keys.push_back(item.key());
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"platform", "computerName", "manufacturer", "productName",
                                              "displayVersion", "buildNumber", "deviceId", "registeredOwner",
                                              "numberOfCores", "systemMemoryInMegabytes"}));
    EXPECT_EQ(facts["platform"], "Windows");
    EXPECT_EQ(facts["manufacturer"], "Microsoft");
    EXPECT_TRUE(facts["buildNumber"].is_number_integer());
    EXPECT_GE(facts["numberOfCores"].get<int>(), 1);
    EXPECT_GT(facts["systemMemoryInMegabytes"].get<qint64>(), 0);
    EXPECT_EQ(facts["deviceId"], test::runTask(getDeviceId()).toStdString());
}

TEST(DeviceInfo, FirstUsableIpv4SkipsLoopbackLinkLocalAndIpv6) {
    using deviceinfo::InterfaceAddresses;
    // The flag marks a loopback interface. An address in 127.x is skipped even when the flag is
    // not set, as in the second case. In the third, the first interface has only link-local and
    // IPv6 addresses, so the search moves on and takes the first address of the next one,
    // 10.0.0.7.
    struct Case {
        QList<InterfaceAddresses> interfaces;
        std::optional<QString> expected;
    } cases[] = {
        {{{true, {"127.0.0.1"}}}, std::nullopt},
        {{{false, {"127.0.0.2"}}}, std::nullopt},
        {{{false, {"169.254.3.4", "fe80::1", "2001:db8::1"}}, {false, {"10.0.0.7", "10.0.0.8"}}}, "10.0.0.7"},
        {{{false, {"192.168.1.5"}}, {false, {"10.0.0.7"}}}, "192.168.1.5"},
        {{}, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(deviceinfo::firstUsableIpv4(c.interfaces), c.expected);
    }
    // The machine running the test may have no usable address, so an empty result is accepted.
    const auto real = test::runTask(getIpAddress());
    if (real) {
        EXPECT_FALSE(real->startsWith("127.") || real->startsWith("169.254."));
    }
}

// The number is major * 10000 + minor * 100 + patch, so 6.12.3 gives 61203. A patch above 99 is
// not capped and runs into the minor digits: 4.19.260 gives 40000 + 1900 + 260 = 42160. A missing
// or unreadable patch counts as 0, but without a readable major and minor the whole result is 0.
TEST(DeviceInfo, KernelBuildNumberReadsMajorMinorAndPatch) {
    const struct {
        const char* release;
        qint64 expected;
    } cases[] = {
        {"6.1.0-18-amd64", 60100}, {"6.12.3", 61203}, {"5.10", 51000}, {"5.10-rc2", 51000},
        {"6.1.x", 60100},          {"6.1.", 60100},   {"4.19.260", 42160}, {"6", 0},
        {"6.", 0},                 {"v6.1.0", 0},     {"", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.release);
        EXPECT_EQ(deviceinfo::kernelBuildNumber(QString::fromLatin1(c.release)), c.expected);
    }
}

TEST(DeviceInfo, IpAddressComesFromTheListedInterfaces) {
    auto lister = std::make_shared<FakeInterfaceLister>();
    lister->listed = {{true, {"127.0.0.1"}}, {false, {"fe80::1", "10.1.2.3"}}};
    InterfaceLister::setInstanceForTesting(lister);
    EXPECT_EQ(test::runTask(getIpAddress()), "10.1.2.3");
    // The fake is changed in place and the next call must see it, so the address may not be cached
    // between calls.
    lister->listed = {{false, {"169.254.0.9"}}};
    EXPECT_EQ(test::runTask(getIpAddress()), std::nullopt);
    InterfaceLister::setInstanceForTesting(nullptr);
}

namespace {

// Counts the permission requests and keeps the time-out it was given. The answer to a request does
// not change the current permission, so a test sets the two separately.
class FakeLocation : public LocationPlatform {
public:
    bool enabled = true;
    Permission current = Permission::granted;
    Permission answer = Permission::granted;
    std::optional<GpsPosition> position = GpsPosition{50.1, 8.6, 12};
    int requests = 0;
    std::chrono::milliseconds askedTimeout{0};

    bool isServiceEnabled() override { return enabled; }
    Permission permission() override { return current; }
    QCoro::Task<Permission> requestPermission() override {
        ++requests;
        co_return answer;
    }
    QCoro::Task<std::optional<GpsPosition>> currentPosition(std::chrono::milliseconds timeout) override {
        askedTimeout = timeout;
        co_return position;
    }
};

} // namespace

TEST(DeviceInfo, PositionGettersAskOnlyWhenAllowedTo) {
    auto fake = std::make_shared<FakeLocation>();
    LocationPlatform::setInstanceForTesting(fake);

    auto got = test::runTask(getGpsPosition());
    ASSERT_TRUE(got);
    EXPECT_DOUBLE_EQ(got->latitude, 50.1);
    EXPECT_EQ(fake->askedTimeout, std::chrono::seconds(8));

    // A plain denial lets getGpsPosition ask once. getGpsPositionIfGranted must not ask, so the
    // count stays at 1.
    fake->current = Permission::denied;
    fake->answer = Permission::denied;
    EXPECT_FALSE(test::runTask(getGpsPosition()));
    EXPECT_EQ(fake->requests, 1);
    EXPECT_FALSE(test::runTask(getGpsPositionIfGranted()));
    EXPECT_EQ(fake->requests, 1);

    // The current permission is still denied, so this call asks again, is granted and goes on to
    // the position; the count is now 2.
    fake->answer = Permission::granted;
    EXPECT_TRUE(test::runTask(getGpsPosition()));
    // A permanent denial ends the call without a request, even though the fake would now grant it.
    fake->current = Permission::deniedForever;
    EXPECT_FALSE(test::runTask(getGpsPosition()));
    EXPECT_EQ(fake->requests, 2);

    fake->current = Permission::granted;
    fake->position.reset(); // a time-out
    EXPECT_FALSE(test::runTask(getGpsPositionIfGranted()));
    // A position is available and permission is granted, so only the disabled service can explain
    // the empty result.
    fake->enabled = false;
    fake->position = GpsPosition{};
    EXPECT_FALSE(test::runTask(getGpsPosition()));

    LocationPlatform::setInstanceForTesting(nullptr);
}
