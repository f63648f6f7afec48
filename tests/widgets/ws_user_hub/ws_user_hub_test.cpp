#include "../../core/hub/hub_test_support.h"
#include "core/utils/ccommon.h"
#include "widgets/ws_user_hub/ws_user_hub.h"

#include <QElapsedTimer>

namespace qv {
namespace {

TEST(WsUserHubUrlTest, FollowsTheEndpointAddress) {
    EXPECT_EQ(WsUserHub::buildHubUrl("https://h"), "https://h/RUKWS/hubs/chat");
    EXPECT_EQ(WsUserHub::buildHubUrl(" 10.1.2.3:5001 "), "https://10.1.2.3:5001/RUKWS/hubs/chat");
}

class WsUserHubTest : public test::HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        CCommon::currentUser = UserInfoModel{17, "1001", "Ann", "Lee", "", "ADM", ""};
    }
    void TearDown() override {
        CCommon::currentUser.reset();
        HubTest::TearDown();
    }
};

TEST_F(WsUserHubTest, AnnouncesTheUserAndKeepsStatusLines) {
    QElapsedTimer clock;
    clock.start();
    auto hub = std::make_unique<WsUserHub>();
    ASSERT_TRUE(test::waitUntil([&] { return chatHub().invocations().size() == 1; }));
    EXPECT_GE(clock.elapsed(), 450);
    const auto call = chatHub().invocations().at(0);
    EXPECT_EQ(call.target, "Connect");
    EXPECT_EQ(call.arguments, ordered_json({"Ann Lee (mobile)", "17", 2}));
    EXPECT_TRUE(hub->isConnected());

    chatHub().invokeAll("ReceiveMessage", {"only sender"});
    chatHub().invokeAll("onConnected", {"ok", 5});
    chatHub().invokeAll("onNewUserConnected", {"x", "Bob"});
    chatHub().invokeAll("ReceiveMessage", {"Bob", "hi"});
    ASSERT_TRUE(test::waitUntil([&] { return hub->statusLines().size() == 4; }));
    EXPECT_EQ(hub->statusLines(), QStringList({"✅ Successfully connected to hub!", "📊 Connected users: 5",
                                               "👤 New user connected: Bob", "Bob: hi"}));

    chatHub().clearInvocations();
    chatHub().dropAll();
    ASSERT_TRUE(test::waitUntil([&] { return chatHub().invocations().size() == 1; }));
    EXPECT_EQ(chatHub().invokedTargets(), QStringList({"Connect"}));
    EXPECT_EQ(hub->statusLines().mid(4), QStringList({"🔄 Reconnecting...", "✅ Reconnected!"}));

    hub.reset();
    EXPECT_TRUE(test::waitUntil([&] { return chatHub().clientCount() == 0; }));
}

TEST_F(WsUserHubTest, AFailedStartStaysSilent) {
    chatHub().setRefuseConnections(true);
    WsUserHub hub;
    ASSERT_TRUE(test::waitUntil([&] { return chatHub().negotiateCount() == 1; }));
    test::waitUntil([] { return false; }, std::chrono::milliseconds(200));
    EXPECT_FALSE(hub.isConnected());
    EXPECT_TRUE(hub.statusLines().isEmpty());
    EXPECT_EQ(chatHub().negotiateCount(), 1);
}

} // namespace
} // namespace qv
