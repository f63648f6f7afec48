/*
 * Runs the hub status element against the test chat hub of the base fixture and checks what it
 * sends, what it shows and when. The element waits half a second, connects, announces the current
 * user with "Connect" and turns what the hub calls into status lines. Most tests move a
 * DrivenClock by hand and then use waitUntil() for the hub's side, which answers in its own time.
 * CCommon::currentUser is shared by the process and must be set before the element connects.
 */
#include "../../core/hub/hub_test_support.h"
#include "core/utils/ccommon.h"
#include "support/driven_clock.h"
#include "widgets/elements/elided_label.h"
#include "widgets/theme/app_theme.h"
#include "widgets/ws_user_hub/ws_user_hub.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>

namespace qv {
namespace {

using namespace std::chrono_literals;

TEST(WsUserHubUrlTest, FollowsTheEndpointAddress) {
    EXPECT_EQ(WsUserHub::buildHubUrl("https://h"), "https://h/RUKWS/hubs/chat");
    // Spaces around the address are cut off, a missing scheme becomes https, and the port is kept.
    EXPECT_EQ(WsUserHub::buildHubUrl(" 10.1.2.3:5001 "), "https://10.1.2.3:5001/RUKWS/hubs/chat");
}

class WsUserHubTest : public test::HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        // Set after the base fixture and reset before it in TearDown, so the user exists only
        // while the hub does. Names and ID come back in the arguments of "Connect".
        CCommon::currentUser = UserInfoModel{17, "1001", "Ann", "Lee", "", "ADM", ""};
    }
    void TearDown() override {
        CCommon::currentUser.reset();
        HubTest::TearDown();
    }
    // Once the loss is noticed, the first attempt of the reconnect schedule waits no time at all.
    static void reconnectAfterLoss(test::DrivenClock& clock) {
        // untilNext() reaches 0 when a wait is due at the present time, which shows that the loss
        // was noticed and the first attempt is scheduled. A failed ASSERT leaves only this helper,
        // not the calling test.
        ASSERT_TRUE(test::waitUntil([&] { return clock.untilNext() == 0; }));
        // Moves no time on, but lets the wait that is already due finish.
        clock.advance(0ms);
    }
};

// The first start half a second after the element appears; the first reconnect at once after a loss.
TEST_F(WsUserHubTest, AnnouncesTheUserAndKeepsStatusLines) {
    // Made before the element, so that the waits of the element start on this clock.
    test::DrivenClock clock; // the element's waits and its connection's
    auto hub = std::make_unique<WsUserHub>();
    auto* connection = hub->findChild<HubConnection*>();
    ASSERT_NE(connection, nullptr);
    // 499 ms must leave the connection untouched and one more must start it, which pins the wait
    // to exactly 500 ms.
    clock.advance(499ms);
    QCoreApplication::processEvents();
    EXPECT_EQ(connection->state(), HubConnectionState::Disconnected);
    EXPECT_EQ(chatHub().negotiateCount(), 0);
    clock.advance(1ms);
    EXPECT_EQ(connection->state(), HubConnectionState::Connecting);
    ASSERT_TRUE(test::waitUntil([&] { return chatHub().invocations().size() == 1; }));
    EXPECT_EQ(chatHub().negotiateCount(), 1);
    const auto call = chatHub().invocations().at(0);
    EXPECT_EQ(call.target, "Connect");
    EXPECT_EQ(call.arguments, ordered_json({"Ann Lee (mobile)", "17", 2}));
    EXPECT_TRUE(hub->isConnected());

    // The four calls give 0 + 2 + 1 + 1 = 4 lines: a message with a sender but no text is dropped,
    // and "onConnected" with a count adds a second line for it.
    chatHub().invokeAll("ReceiveMessage", {"only sender"});
    chatHub().invokeAll("onConnected", {"ok", 5});
    chatHub().invokeAll("onNewUserConnected", {"x", "Bob"});
    chatHub().invokeAll("ReceiveMessage", {"Bob", "hi"});
    ASSERT_TRUE(test::waitUntil([&] { return hub->statusLines().size() == 4; }));
    EXPECT_EQ(hub->statusLines(), QStringList({"✅ Successfully connected to hub!", "📊 Connected users: 5",
                                               "👤 New user connected: Bob", "Bob: hi"}));

    // Emptied before the loss, so that the one invocation awaited below can only be the "Connect"
    // sent after the reconnect.
    chatHub().clearInvocations();
    chatHub().dropAll();
    reconnectAfterLoss(clock);
    ASSERT_TRUE(test::waitUntil([&] { return chatHub().invocations().size() == 1; }));
    EXPECT_EQ(chatHub().invokedTargets(), QStringList({"Connect"}));
    EXPECT_EQ(hub->statusLines().mid(4), QStringList({"🔄 Reconnecting...", "✅ Reconnected!"}));

    // Destroying the element has to end its connection too, which the hub sees as its client count
    // falling to 0.
    hub.reset();
    EXPECT_TRUE(test::waitUntil([&] { return chatHub().clientCount() == 0; }));
}

// "✅ Reconnected!" is news: it leaves the bar a few seconds later, or as soon as the next line comes.
TEST_F(WsUserHubTest, ReconnectedLeavesTheBarAfterAWhileOrForTheNextLine) {
    test::DrivenClock clock;
    auto hub = std::make_unique<WsUserHub>();
    clock.advance(500ms);
    ASSERT_TRUE(test::waitUntil([&] { return chatHub().invocations().size() == 1; }));
    chatHub().clearInvocations();
    chatHub().dropAll();
    reconnectAfterLoss(clock);
    ASSERT_TRUE(test::waitUntil([&] { return hub->shownStatus() == "✅ Reconnected!"; }));
    // The line stays for 4000 ms: still shown after 3999, gone with the next one.
    clock.advance(3999ms);
    QCoreApplication::processEvents();
    EXPECT_EQ(hub->shownStatus(), "✅ Reconnected!");
    clock.advance(1ms);
    EXPECT_EQ(hub->shownStatus(), "");
    EXPECT_EQ(hub->statusLines().last(), "✅ Reconnected!"); // the lines themselves are kept

    // Waits until the "Connect" of the first reconnect has arrived, so that the second loss hits a
    // connection that is fully up again.
    ASSERT_TRUE(test::waitUntil([&] { return chatHub().invocations().size() == 1; }));
    chatHub().dropAll();
    reconnectAfterLoss(clock);
    ASSERT_TRUE(test::waitUntil([&] { return hub->shownStatus() == "✅ Reconnected!"; }));
    chatHub().invokeAll("ReceiveMessage", {"Bob", "hi"});
    // The clock has not moved since the line appeared, so it can only have given way to the
    // message and not to the 4 seconds.
    ASSERT_TRUE(test::waitUntil([&] { return hub->shownStatus() == "Bob: hi"; }));
}

// Pixels of the text drawn in colour: the emoji face's glyphs are, the missing-glyph box is not.
int colouredPixels(QWidget* widget) {
    const QImage shot = widget->grab().toImage();
    int coloured = 0;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            // The comparison adds 0 or 1 per pixel. White, grey and black have no saturation and
            // drop out; the limits on lightness drop pixels that are nearly white or black, where
            // a slight tint can already count as strong saturation.
            coloured += c.hslSaturationF() > 0.3 && c.lightnessF() > 0.2 && c.lightnessF() < 0.8;
        }
    }
    return coloured;
}

TEST_F(WsUserHubTest, StatusLinesKeepToTheElementAndDrawTheirEmoji) {
    ASSERT_TRUE(QFontDatabase::families().contains(WsUserHub::kEmojiFamily)) << "scripts/setup-deps installs it";
    QWidget bar;
    auto* row = new QHBoxLayout(&bar);
    auto* hub = new WsUserHub(&bar);
    row->addWidget(hub);
    auto* title = new QLabel(QStringLiteral("QUARVEL"), &bar);
    row->addWidget(title);
    row->addStretch(1);
    bar.resize(900, 56);
    bar.show();
    // No DrivenClock in this test, so the half second before the start passes in real time.
    ASSERT_TRUE(test::waitUntil([&] { return chatHub().invocations().size() == 1; }));

    for (int i = 1; i <= 20; ++i) {
        chatHub().invokeAll("ReceiveMessage", {"Bob", "line " + std::to_string(i) + " of a long run of status text that goes on well past the bar"});
    }
    ASSERT_TRUE(test::waitUntil([&] { return hub->statusLines().size() == 20; }));
    auto* status = hub->findChild<ElidedLabel*>(QStringLiteral("wsUserHubStatus"));
    ASSERT_NE(status, nullptr);
    // Laid out as for the next frame.
    for (int pass = 0; pass < 3; ++pass) {
        // Delivers the pending layout requests directly, so that the widths checked below are
        // settled.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
    // text() keeps the whole line while shownText() is what fits the width; a cut line ends in the
    // ellipsis U+2026.
    EXPECT_EQ(status->text(), "Bob: line 20 of a long run of status text that goes on well past the bar");
    EXPECT_TRUE(status->shownText().endsWith(QChar(0x2026))) << status->shownText().toStdString() << " at " << status->width();
    EXPECT_LE(hub->width(), WsUserHub::kMaxWidth);
    EXPECT_TRUE(bar.rect().contains(hub->geometry()));
    EXPECT_FALSE(hub->geometry().intersects(title->geometry()));
    EXPECT_EQ(status->palette().color(QPalette::WindowText), AppTheme::current().appBar.foreground);

    // Without a count, "onConnected" adds just one line: 20 + 1 = 21. It is also short enough to
    // be shown uncut.
    chatHub().invokeAll("onConnected", {"ok"});
    ASSERT_TRUE(test::waitUntil([&] { return hub->statusLines().size() == 21; }));
    EXPECT_EQ(status->shownText(), "✅ Successfully connected to hub!");
    if (!qEnvironmentVariableIsEmpty("QV_SCREENSHOT_DIR")) {
        status->grab().save(qEnvironmentVariable("QV_SCREENSHOT_DIR") + "/hub_status.png");
    }
    EXPECT_GT(colouredPixels(status), 20);
    // The counter-check: U+E000 lies in the private use area and has no standard glyph, so the
    // same text without its emoji must give no coloured pixel at all.
    status->setText(QString(QChar(0xE000)) + QStringLiteral(" Successfully connected to hub!"));
    EXPECT_EQ(colouredPixels(status), 0);
}

TEST_F(WsUserHubTest, AFailedStartStaysSilent) {
    test::DrivenClock clock;
    // Set before the element is made, so that its very first attempt is refused; the hub counts
    // the attempt all the same.
    chatHub().setRefuseConnections(true);
    WsUserHub hub;
    clock.advance(500ms);
    ASSERT_TRUE(test::waitUntil([&] { return chatHub().negotiateCount() == 1; }));
    // The start has failed once nothing waits any more; an hour on, nothing has been tried again.
    ASSERT_TRUE(test::waitUntil([&] { return clock.running() == 0; }));
    // Any retry on the clock would come due within this hour and raise the count above 1.
    clock.advance(1h);
    QCoreApplication::processEvents();
    EXPECT_FALSE(hub.isConnected());
    EXPECT_TRUE(hub.statusLines().isEmpty());
    EXPECT_EQ(chatHub().negotiateCount(), 1);
}

} // namespace
} // namespace qv
