/*
 * Runs the device presence service against a fake hub and checks what it sends, what state it
 * publishes and what it logs. Connecting leads to a device registration, followed by a user
 * registration when someone is signed in. Hub events then flow the other way, into the notifier's
 * state, which the tests read. The later tests cut or refuse connections to follow the reconnects,
 * the slower retries after them and the registrations that must be repeated. Calls and events
 * arrive through the event loop, so most checks wait for a condition first.
 */
#include "core/deviceinfo/device_info.h"
#include "core/presence/device_presence_hub_notifier.h"
#include "core/presence/device_presence_hub_service.h"
#include "core/utils/ccommon.h"
#include "hub_test_support.h"
#include "support/driven_clock.h"

#include <QCoreApplication>

namespace qv {
namespace {

using namespace std::chrono_literals;

TEST(DevicePresenceUrlTest, FollowsTheEndpointAddress) {
    EXPECT_EQ(DevicePresenceHubService::buildHubUrl("10.1.2.3:5001"),
              "https://10.1.2.3:5001/RUKWS/hubs/presence");
    EXPECT_EQ(DevicePresenceHubService::buildHubUrl(" http://h "), "http://h/RUKWS/hubs/presence");
    EXPECT_EQ(DevicePresenceHubService::buildHubUrl("https://h"), "https://h/RUKWS/hubs/presence");
    EXPECT_EQ(DevicePresenceHubService::buildHubUrl("   "), std::nullopt);
}

// Text and numbers are exchanged where that is harmless: platform 7 becomes "7", and userId "42"
// becomes 42. An unreadable userId becomes 0 and a missing name an empty text. Coordinates are
// strict: latitude accepts the integer 1, but the text "1" throws.
TEST(DevicePresenceModelTest, ReadsLeniently) {
    const auto m = DevicePresenceModel::fromJson(json::parse(std::string_view(
        R"({"connectionId":"c1","platform":7,"userId":"42","connectedAt":"2024-03-05T08:30:00","latitude":1,"accuracy":2.5})")));
    EXPECT_EQ(m.connectionId, "c1");
    EXPECT_EQ(m.platform, "7");
    EXPECT_EQ(m.deviceName, "");
    EXPECT_EQ(m.userId, 42);
    EXPECT_EQ(m.connectedAt, DateTime::fromParts(2024, 3, 5, 8, 30));
    EXPECT_EQ(m.latitude, 1.0);
    EXPECT_EQ(m.longitude, std::nullopt);
    EXPECT_EQ(DevicePresenceModel::fromJson(json::parse(std::string_view(R"({"userId":"x"})"))).userId, 0);
    EXPECT_THROW(DevicePresenceModel::fromJson(json::parse(std::string_view(R"({"latitude":"1"})"))),
                 JsonReadError);
}

class FixedPosition : public LocationPlatform {
public:
    bool isServiceEnabled() override { return true; }
    Permission permission() override { return Permission::granted; }
    QCoro::Task<Permission> requestPermission() override { co_return Permission::granted; }
    QCoro::Task<std::optional<GpsPosition>> currentPosition(std::chrono::milliseconds) override {
        co_return GpsPosition{50.5, 4.25, 12.0};
    }
};

// Only the current permission differs. A request would still be granted and yield a position, so a
// registration without a location shows that the service did not ask the user.
class NoPosition : public FixedPosition {
public:
    Permission permission() override { return Permission::denied; }
};

class DevicePresenceHubServiceTest : public test::HubTest {
protected:
    // The service, the location platform and the CCommon values are shared by the whole process,
    // so each test starts from a new service and known values. The base fixture is set up first
    // and taken down last.
    void SetUp() override {
        HubTest::SetUp();
        DevicePresenceHubService::resetInstanceForTesting();
        LocationPlatform::setInstanceForTesting(std::make_shared<NoPosition>());
        CCommon::deviceInfo = R"({"platform":"Windows","computerName":"PC-7","manufacturer":"Microsoft"})";
        CCommon::deviceId = "dev-1";
        CCommon::ipAddress = "10.0.0.5";
        CCommon::currentUser.reset();
    }
    void TearDown() override {
        // The service goes first, before the platform and the values it registers with are taken
        // away.
        DevicePresenceHubService::resetInstanceForTesting();
        LocationPlatform::setInstanceForTesting(nullptr);
        CCommon::currentUser.reset();
        CCommon::deviceInfo.reset();
        CCommon::deviceId.reset();
        CCommon::ipAddress.reset();
        HubTest::TearDown();
    }
    static DevicePresenceHubService& service() { return DevicePresenceHubService::instance(); }
    static const DevicePresenceState& state() { return DevicePresenceHubNotifier::instance().state(); }
    // The end of connect does not mean that the hub has received the registration, so this waits
    // for the first call. A failed assertion leaves only this helper; the calling test goes on.
    void connectAndRegister() {
        test::runTask(service().connect());
        ASSERT_TRUE(test::waitUntil([&] { return presenceHub().invocations().size() >= 1; }));
    }
    static UserInfoModel user() { return UserInfoModel{17, "1001", "Ann", "Lee", "", "ADM", ""}; }
};

TEST_F(DevicePresenceHubServiceTest, ConnectsAndRegistersTheDevice) {
    connectAndRegister();
    EXPECT_EQ(state().status, PresenceHubStatus::connected);
    const auto calls = presenceHub().invocations();
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls.at(0).target, "RegisterDeviceEx");
    // The first three arguments are picked out of the device information, and the whole JSON text
    // is sent again as the last one.
    EXPECT_EQ(calls.at(0).arguments, ordered_json({"Windows", "PC-7", "Microsoft", "10.0.0.5", "1.0.3.0",
                                                   "dev-1", CCommon::deviceInfo->toStdString()}));
    const QString url = hubUrl("/RUKWS/hubs/presence");
    ASSERT_TRUE(test::waitUntil([] { return logMessages("DevicePresenceHub").size() == 2; }));
    EXPECT_EQ(logMessages("DevicePresenceHub"),
              QStringList({"Connected to " + url, "RegisterDeviceEx invoked — Windows / PC-7 / id: dev-1"}));
    // A second connect while one exists does nothing.
    test::runTask(service().connect());
    // Still one negotiation, so the existing connection was kept.
    EXPECT_EQ(presenceHub().negotiateCount(), 1);
}

TEST_F(DevicePresenceHubServiceTest, RegistersWithThePositionWhenOneIsGranted) {
    LocationPlatform::setInstanceForTesting(std::make_shared<FixedPosition>());
    connectAndRegister();
    const auto call = presenceHub().invocations().at(0);
    EXPECT_EQ(call.target, "RegisterDeviceWithLocationEx");
    // These are the seven arguments of the plain registration plus latitude, longitude and
    // accuracy. The three are inserted at index 5, which moves the device id from 5 to 8.
    ASSERT_EQ(call.arguments.size(), 10u);
    EXPECT_EQ(call.arguments.at(5), 50.5);
    EXPECT_EQ(call.arguments.at(6), 4.25);
    EXPECT_EQ(call.arguments.at(7), 12.0);
    EXPECT_EQ(call.arguments.at(8), "dev-1");
}

TEST_F(DevicePresenceHubServiceTest, BlankEndpointGivesNoConnection) {
    // The setting is stored but holds only blanks, for which buildHubUrl gives no address, so no
    // connection is made.
    box(kBoxGeneralSettings).put(QStringLiteral("endpointIpAddress"), QStringLiteral("   "));
    test::runTask(service().connect());
    EXPECT_FALSE(service().hasConnection());
    EXPECT_EQ(state().status, PresenceHubStatus::disconnected);
    EXPECT_TRUE(logHas("Endpoint not configured — hub will not connect."));
}

TEST_F(DevicePresenceHubServiceTest, KeepsTheDeviceListFromHubEvents) {
    connectAndRegister();
    const auto device = [](const char* id, const char* name) {
        return ordered_json{{"connectionId", id}, {"deviceName", name}};
    };
    // The list starts as a, b. A connect event for a known id removes the old entry and appends
    // the new one, so a moves behind b and the order becomes b, a.
    presenceHub().invokeAll("onPresenceList", {ordered_json::array({device("a", "A"), device("b", "B")})});
    presenceHub().invokeAll("onDeviceConnected", {device("a", "A2")});
    // The same event with its argument as JSON text instead of an object; both forms must be read.
    presenceHub().invokeAll("onDeviceConnected", {json::writeCompact(device("a", "A3"))});
    presenceHub().invokeAll("onDeviceUserUpdated", {device("b", "ignored")}); // one argument: nothing
    ASSERT_TRUE(test::waitUntil(
        [] { return state().devices.size() == 2 && state().devices.at(1).deviceName == "A3"; }));
    EXPECT_EQ(state().devices.at(0).connectionId, "b");
    // The second entry has a text as latitude, which makes the model throw. The whole list is then
    // dropped, including the valid device c, and the devices known before stay.
    presenceHub().invokeAll("onPresenceList", {ordered_json::array({device("c", "C"), {{"latitude", "x"}}})});
    presenceHub().invokeAll("onDeviceDisconnected", {"b"});
    ASSERT_TRUE(test::waitUntil([] { return state().devices.size() == 1; }));
    EXPECT_EQ(state().devices.at(0).connectionId, "a"); // the malformed list changed nothing
    // An empty list, again sent as text, clears the devices.
    presenceHub().invokeAll("onPresenceList", {"[]"});
    ASSERT_TRUE(test::waitUntil([] { return state().devices.isEmpty(); }));

    presenceHub().invokeAll("onRequestUpdate", ordered_json::array());
    // One registration came from connecting, the second is the answer to the hub's request.
    ASSERT_TRUE(
        test::waitUntil([&] { return presenceHub().invokedTargets().count("RegisterDeviceEx") == 2; }));
}

TEST_F(DevicePresenceHubServiceTest, ReRegistersDeviceAndUserAfterAReconnect) {
    connectAndRegister();
    CCommon::currentUser = user();
    test::runTask(service().registerUser());
    // Cleared before the drop, so that the two calls counted below can only come from the
    // reconnect.
    presenceHub().clearInvocations();
    presenceHub().dropAll();
    ASSERT_TRUE(test::waitUntil([] { return state().status == PresenceHubStatus::reconnecting; }));
    ASSERT_TRUE(test::waitUntil([&] { return presenceHub().invocations().size() == 2; }));
    const auto calls = presenceHub().invocations();
    // The order matters: the device is registered anew before its user.
    EXPECT_EQ(calls.at(0).target, "RegisterDeviceEx");
    EXPECT_EQ(calls.at(1).target, "RegisterUser");
    // The user is sent by the numeric id as text, 17 and not "1001", with first and last name
    // joined by a space.
    EXPECT_EQ(calls.at(1).arguments, ordered_json({"17", "Ann Lee", "ADM"}));
    EXPECT_EQ(state().status, PresenceHubStatus::connected);

    test::runTask(service().unregisterUser());
    EXPECT_EQ(presenceHub().invokedTargets().last(), "UnregisterUser");
}

TEST_F(DevicePresenceHubServiceTest, RegistersASignedInUserAfterTheFirstStartToo) {
    // Signed in before any connection exists, so nothing but connect itself can cause the user's
    // registration.
    CCommon::currentUser = user();
    test::runTask(service().connect());
    ASSERT_TRUE(test::waitUntil([&] { return presenceHub().invocations().size() == 2; }));
    EXPECT_EQ(presenceHub().invokedTargets(), QStringList({"RegisterDeviceEx", "RegisterUser"}));
}

TEST_F(DevicePresenceHubServiceTest, GivesUpAfterFourAttemptsAndConnectsAgainLater) {
    connectAndRegister();
    // Refusing starts before the drop; otherwise the first reconnect could succeed.
    presenceHub().setRefuseConnections(true);
    presenceHub().dropAll();
    ASSERT_TRUE(test::waitUntil([] { return logHas("Connection closed"); }, 30s));
    EXPECT_EQ(state().status, PresenceHubStatus::disconnected);
    // One negotiation for the first connection and four refused attempts.
    EXPECT_EQ(presenceHub().negotiateCount(), 5);
    // The connection may outlive its closing log line for a moment, and connect does nothing while
    // one exists, so the test waits until it is gone.
    test::waitUntil([] { return !DevicePresenceHubService::instance().hasConnection(); });

    presenceHub().setRefuseConnections(false);
    test::runTask(service().connect());
    EXPECT_EQ(state().status, PresenceHubStatus::connected);
}

TEST_F(DevicePresenceHubServiceTest, FailedStartIsLoggedAndRetriedFromScratch) {
    presenceHub().setRefuseConnections(true);
    test::runTask(service().connect());
    EXPECT_FALSE(service().hasConnection());
    EXPECT_EQ(state().status, PresenceHubStatus::disconnected);
    // value(0) gives an empty text when nothing was logged, so the check fails without reading
    // past the end of the list.
    EXPECT_TRUE(logMessages("DevicePresenceHub").value(0).startsWith("Connection failed: "));
    // Not connected: nothing is sent and nothing logged.
    CCommon::currentUser = user();
    test::runTask(service().registerUser());
    EXPECT_EQ(logMessages("DevicePresenceHub").size(), 1);
}

TEST_F(DevicePresenceHubServiceTest, ComesBackAfterAnOutageLongerThanTheReconnects) {
    CCommon::currentUser = user();
    connectAndRegister();
    presenceHub().setRefuseConnections(true);
    presenceHub().dropAll();
    ASSERT_TRUE(test::waitUntil([] { return logHas("Connection closed"); }, 10s));
    // Still down for a retry or two after the four attempts.
    ASSERT_TRUE(test::waitUntil([&] { return presenceHub().negotiateCount() >= 7; }, 10s));
    // Cleared while the hub still refuses, so whatever is recorded afterwards belongs to the new
    // connection.
    presenceHub().clearInvocations();
    presenceHub().setRefuseConnections(false);
    ASSERT_TRUE(test::waitUntil([&] { return presenceHub().invocations().size() >= 2; }, 10s));
    EXPECT_EQ(presenceHub().invokedTargets(), QStringList({"RegisterDeviceEx", "RegisterUser"}));
    EXPECT_EQ(state().status, PresenceHubStatus::connected);
    // The outage is logged once. Retries that fail during it add neither another closing line nor
    // a failure line.
    EXPECT_EQ(logMessages("DevicePresenceHub").count("Connection closed"), 1);
    for (const QString& line : logMessages("DevicePresenceHub")) {
        EXPECT_FALSE(line.startsWith("Connection failed")) << line.toStdString();
    }
}

// Each new try comes the retry period (30 s, scaled) after the one before failed, neither sooner nor
// later.
TEST_F(DevicePresenceHubServiceTest, HubDownAtStartUpIsRetriedUntilItAnswers) {
    // It has to exist before connect, so that the waits begin on this clock and time moves only
    // through advance.
    test::DrivenClock clock; // the service and its connections wait on it
    const auto retry = HubConnection::scaledDelay(30s);
    // Only the wait for the next try is left: the try before has failed.
    const auto waitingToRetry = [&] { return clock.running() == 1 && clock.untilNext() == retry.count(); };
    presenceHub().setRefuseConnections(true);
    test::runTask(service().connect());
    for (int tries = 1; tries <= 3; ++tries) {
        SCOPED_TRACE(tries);
        ASSERT_TRUE(test::waitUntil(waitingToRetry));
        EXPECT_EQ(presenceHub().negotiateCount(), tries);
        // One millisecond short of the period. Handling the pending events gives a try that came
        // too early the chance to show itself.
        clock.advance(retry - 1ms);
        QCoreApplication::processEvents();
        EXPECT_EQ(presenceHub().negotiateCount(), tries);
        EXPECT_FALSE(service().hasConnection());
        clock.advance(1ms);
        EXPECT_TRUE(service().hasConnection()); // the new try has begun
        // The try starts at once, but its request reaches the hub later through the event loop, so
        // the count is waited for.
        ASSERT_TRUE(test::waitUntil([&] { return presenceHub().negotiateCount() == tries + 1; }));
    }
    ASSERT_TRUE(test::waitUntil(waitingToRetry));
    presenceHub().setRefuseConnections(false);
    clock.advance(retry);
    ASSERT_TRUE(test::waitUntil([&] { return presenceHub().invokedTargets().contains("RegisterDeviceEx"); }, 10s));
    EXPECT_EQ(state().status, PresenceHubStatus::connected);
    // The try at start-up and the three in the loop failed; the fifth was answered.
    EXPECT_EQ(presenceHub().negotiateCount(), 5);
    int failures = 0;
    for (const QString& line : logMessages("DevicePresenceHub")) {
        failures += line.startsWith("Connection failed: ") ? 1 : 0;
    }
    // Of the four failed tries only the first is logged, so a long outage does not fill the log.
    EXPECT_EQ(failures, 1);
}

} // namespace
} // namespace qv
