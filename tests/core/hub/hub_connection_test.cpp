#include "core/hub/hub_error.h"
#include "deep_records.h"
#include "hub_test_support.h"
#include "support/driven_clock.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>

namespace qv {
namespace {

using namespace std::chrono_literals;

class HubConnectionTest : public test::HubTest {
protected:
    // Replaces the URL in whatever options are passed, so a caller sets only the timing fields it
    // cares about.
    std::unique_ptr<HubConnection> makeConnection(HubConnectionOptions options = {}) {
        options.url = QUrl(hubUrl("/RUKWS/hubs/presence"));
        return std::make_unique<HubConnection>(options);
    }
    // Waits for both ends: first the client's own start, then the hub's count of clients. Without
    // the second wait a following invokeAll or dropAll could run before the hub lists the client
    // and reach nobody. A failed start throws out of runTask.
    void startOrFail(HubConnection& connection) {
        test::runTask(connection.start());
        ASSERT_TRUE(test::waitUntil([&] { return presenceHub().clientCount() == 1; }));
    }
};

TEST_F(HubConnectionTest, NegotiatesHandshakesAndInvokesBothWays) {
    auto connection = makeConnection();
    QList<ordered_json> received;
    // The name is registered in capitals while the hub calls it "onPresenceList" below, so the
    // arrival also shows that handler names are matched without regard to case.
    connection->on("ONPRESENCELIST", [&](const ordered_json& args) { received.append(args); });
    startOrFail(*connection);
    EXPECT_EQ(connection->state(), HubConnectionState::Connected);
    EXPECT_EQ(presenceHub().negotiateCount(), 1);
    EXPECT_FALSE(connection->connectionId().isEmpty());

    const ordered_json result = test::runTask(connection->invoke("RegisterUser", {"17", "Ann Lee", "ADM"}));
    EXPECT_TRUE(result.is_null());
    connection->send("Fire", {1});
    // send does not wait for the hub, so the second call has to be polled for. It also carries no
    // invocation id, which is what tells a send from an invoke that expects a completion.
    ASSERT_TRUE(test::waitUntil([&] { return presenceHub().invocations().size() == 2; }));
    const auto calls = presenceHub().invocations();
    EXPECT_EQ(calls.at(0).target, "RegisterUser");
    EXPECT_EQ(calls.at(0).arguments, ordered_json({"17", "Ann Lee", "ADM"}));
    EXPECT_TRUE(calls.at(0).invocationId.has_value());
    EXPECT_FALSE(calls.at(1).invocationId.has_value());

    presenceHub().invokeAll("onPresenceList", {"[]"});
    ASSERT_TRUE(test::waitUntil([&] { return received.size() == 1; }));
    EXPECT_EQ(received.at(0), ordered_json({"[]"}));

    // From here the hub answers this target with an error completion, which invoke turns into a
    // HubError for its caller.
    presenceHub().setCompletionError("RegisterUser", QString("rejected"));
    EXPECT_THROW(test::runTask(connection->invoke("RegisterUser", ordered_json::array())), HubError);
}

TEST_F(HubConnectionTest, AMissingClientMethodIsReportedOncePerName) {
    auto connection = makeConnection();
    int known = 0;
    connection->on("onPresenceList", [&](const ordered_json&) { ++known; });
    startOrFail(*connection);
    // Five messages lead to two warnings: "onUnknown" and "ONUNKNOWN" count as one name, reported
    // in the spelling that came first. The known target goes last, so once its handler has run the
    // four before it have been dealt with and the log can be read.
    for (const char* target : {"onUnknown", "ONUNKNOWN", "onOther", "onUnknown", "onPresenceList"}) {
        presenceHub().invokeAll(target, {"[]"});
    }
    ASSERT_TRUE(test::waitUntil([&] { return known == 1; }));
    QStringList warnings;
    for (const AppLogEntry& entry : AppLogNotifier::instance().entries()) {
        if (entry.message.startsWith("No client method")) {
            // The notifier lists the newest entry first, so prepending restores the order in which
            // the warnings were logged.
            warnings.prepend(entry.message);
        }
    }
    EXPECT_EQ(warnings, QStringList({"No client method with the name 'onUnknown' found.",
                                     "No client method with the name 'onOther' found."}));
}

TEST_F(HubConnectionTest, StartFailsWhenTheHubRefusesOrIsNotThere) {
    presenceHub().setRefuseConnections(true);
    auto connection = makeConnection();
    EXPECT_THROW(test::runTask(connection->start()), HubError);
    EXPECT_EQ(connection->state(), HubConnectionState::Disconnected);
    // An invoke without a connection fails; it does not wait for a later start.
    EXPECT_THROW(test::runTask(connection->invoke("X", ordered_json::array())), HubError);

    HubConnectionOptions options;
    options.url = QUrl(hubUrl("/RUKWS/hubs/nothing"));
    // Here the server does answer, but there is no presence hub at this path, so the start has to
    // fail on the reply and not on a refused connection.
    HubConnection wrongPath(options);
    EXPECT_THROW(test::runTask(wrongPath.start()), HubError);
}

TEST_F(HubConnectionTest, ReconnectsAfterALossAndCancelsOpenCalls) {
    auto connection = makeConnection();
    QSignalSpy reconnecting(connection.get(), &HubConnection::reconnecting);
    QSignalSpy reconnected(connection.get(), &HubConnection::reconnected);
    startOrFail(*connection);
    // The hub drops the client while it handles the call, so no completion arrives and the open
    // invoke can end only through the loss of the connection.
    presenceHub().setReaction("Slow", [&](standin::StandinHubClient& client, const auto&) { client.drop(); });
    EXPECT_THROW(test::runTask(connection->invoke("Slow", ordered_json::array())), HubError);
    ASSERT_TRUE(test::waitUntil([&] { return reconnected.size() == 1; }));
    EXPECT_EQ(reconnecting.size(), 1);
    EXPECT_EQ(connection->state(), HubConnectionState::Connected);
    // One negotiate for the start and one for the reconnect: a lost connection is not resumed with
    // its old token but negotiated anew.
    EXPECT_EQ(presenceHub().negotiateCount(), 2);
    EXPECT_NO_THROW(test::runTask(connection->invoke("After", ordered_json::array())));
}

// The waits 0, 2, 10 and 30 s (scaled) before four attempts, each attempt neither before its wait
// nor later, then closed without an error.
TEST_F(HubConnectionTest, GivesUpAfterTheFourScheduledAttempts) {
    test::DrivenClock clock;
    auto connection = makeConnection();
    QSignalSpy closed(connection.get(), &HubConnection::closed);
    startOrFail(*connection);
    presenceHub().setRefuseConnections(true);
    presenceHub().dropAll();
    // The successful start has already negotiated once, so the count of attempts begins at 1 and
    // not at 0.
    int attempts = 1;
    for (const auto wait : {0ms, 2000ms, 10000ms, 30000ms}) {
        SCOPED_TRACE(wait.count());
        // With the fixture's scale of 0.01 a wait of 2000 ms becomes 20 ms. The clock then moves
        // 19 ms, the count of negotiates must stay as it was, and the last 1 ms brings the
        // attempt.
        const qint64 scaled = HubConnection::scaledDelay(wait).count();
        // The attempt before has failed and only the wait for the next one is left.
        ASSERT_TRUE(test::waitUntil([&] { return clock.running() == 1 && clock.untilNext() == scaled; }));
        if (scaled > 0) {
            clock.advance(std::chrono::milliseconds(scaled - 1));
            // Gives an attempt that came too early the chance to reach the hub; otherwise the
            // unchanged count would prove nothing.
            QCoreApplication::processEvents();
            EXPECT_EQ(presenceHub().negotiateCount(), attempts);
            clock.advance(1ms);
        } else {
            // A wait of 0 has no moment before it to check, but the clock must still be told to
            // run the timer that is due.
            clock.advance(0ms);
        }
        ASSERT_TRUE(test::waitUntil([&] { return presenceHub().negotiateCount() == attempts + 1; }));
        ++attempts;
    }
    ASSERT_TRUE(test::waitUntil([&] { return closed.size() == 1; }));
    EXPECT_EQ(presenceHub().negotiateCount(), 1 + 4);
    // Giving up closes with an empty error text, unlike a server time-out or a close message with
    // an error, which put their reason here.
    EXPECT_EQ(closed.at(0).at(0).toString(), QString());
    EXPECT_EQ(connection->state(), HubConnectionState::Disconnected);
    // Giving up is not final: the same object can be started again once the hub accepts
    // connections.
    presenceHub().setRefuseConnections(false);
    EXPECT_NO_THROW(test::runTask(connection->start()));
}

// A hub that takes the negotiate request and never answers: the start fails at the request's time-out,
// not a millisecond before.
TEST_F(HubConnectionTest, ANegotiateLeftUnansweredFailsAtTheRequestTimeOut) {
    test::DrivenClock clock;
    // A bare TCP server accepts the connection but speaks no HTTP, so only the client's own
    // time-out can end the request. It offers no TLS either, hence the http URL.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    HubConnectionOptions options;
    options.url = QUrl(QStringLiteral("http://127.0.0.1:%1/RUKWS/hubs/presence").arg(silent.serverPort()));
    options.reconnectDelays = {};
    HubConnection connection(options);
    // The start has to stay pending while the test moves the clock, so it is held as a started
    // task and not run to its end with runTask.
    test::StartedTask<void> start(connection.start());
    ASSERT_TRUE(test::waitUntil([&] { return silent.hasPendingConnections(); }));
    std::unique_ptr<QTcpSocket> held(silent.nextPendingConnection());
    ASSERT_TRUE(test::waitUntil([&] { return held->bytesAvailable() > 0; })); // the request is in
    // The time-out is 2000 ms. At 1999 ms the start must still be pending, even after due events
    // have run, and the next millisecond ends it.
    clock.advance(2000ms - 1ms);
    QCoreApplication::processEvents();
    EXPECT_FALSE(start.done());
    clock.advance(1ms);
    ASSERT_TRUE(test::waitUntil([&] { return start.done(); }));
    // The exception is caught by hand because its message is checked too, which tells the time-out
    // from other failures of the request.
    try {
        start.result();
        ADD_FAILURE() << "the start did not fail";
    } catch (const HubError& e) {
        EXPECT_EQ(e.message(), "The negotiate request timed out.");
    }
    EXPECT_EQ(connection.state(), HubConnectionState::Disconnected);
}

TEST_F(HubConnectionTest, PingsWhenIdleAndTimesOutASilentServer) {
    test::DrivenClock clock;
    HubConnectionOptions options;
    // The keep-alive falls due long before the 400 ms server time-out. That the connection still
    // closes at 400 ms shows that the limit depends on what the server sends, not on the client's
    // own pings.
    options.keepAliveInterval = 50ms;
    options.serverTimeout = 400ms;
    // Without reconnect delays the time-out leads straight to closed, with its error text, and not
    // to a reconnect.
    options.reconnectDelays = {};
    auto connection = makeConnection(options);
    QSignalSpy closed(connection.get(), &HubConnection::closed);
    startOrFail(*connection);
    // The stand-in pings every 15 s of its own clock, so nothing reaches the client meanwhile.
    clock.advance(399ms);
    QCoreApplication::processEvents();
    EXPECT_TRUE(closed.isEmpty());
    EXPECT_EQ(connection->state(), HubConnectionState::Connected);
    clock.advance(1ms);
    // Checked without waiting: the close happens inside the clock's advance, on the very
    // millisecond the limit is reached.
    ASSERT_EQ(closed.size(), 1);
    EXPECT_EQ(closed.at(0).at(0).toString(),
              "Server timeout elapsed without receiving a message from the server.");
}

TEST_F(HubConnectionTest, CloseMessagesEndOrRestartTheConnection) {
    auto connection = makeConnection();
    QSignalSpy closed(connection.get(), &HubConnection::closed);
    QSignalSpy reconnected(connection.get(), &HubConnection::reconnected);
    startOrFail(*connection);
    // The second argument allows a reconnect, and it decides the outcome even though an error text
    // is given: true brings the client back, false further down ends the connection.
    presenceHub().closeAll(QString("maintenance"), true);
    ASSERT_TRUE(test::waitUntil([&] { return reconnected.size() == 1; }));
    // The client can report reconnected before the hub counts it, and a closeAll sent in between
    // would miss it.
    ASSERT_TRUE(test::waitUntil([&] { return presenceHub().clientCount() == 1; }));
    presenceHub().closeAll(QString("gone"), false);
    ASSERT_TRUE(test::waitUntil([&] { return closed.size() == 1; }));
    EXPECT_EQ(closed.at(0).at(0).toString(), "Server returned an error on close: gone");
}

// Broken records between good ones are logged and skipped; the connection stays up.
TEST_F(HubConnectionTest, SurvivesBrokenRecordsOnTheWire) {
    auto connection = makeConnection();
    int calls = 0;
    connection->on("tick", [&](const ordered_json&) { ++calls; });
    startOrFail(*connection);
    // Four records begin here: text that is not JSON, an unknown type, an array in place of an
    // object, and the first half of a good "tick" call whose rest comes with the next send. The
    // joined call and the later invokeAll make the two expected calls. A character that follows
    // \x1e in these literals must not be a hex digit, or the compiler would read it as part of the
    // escape.
    presenceHub().sendRawToAll("{broken\x1e{\"type\":42}\x1e[1,2]\x1e{\"type\":1,\"target\":\"tick\"");
    presenceHub().sendRawToAll(",\"arguments\":[]}\x1e");
    presenceHub().invokeAll("tick", ordered_json::array());
    ASSERT_TRUE(test::waitUntil([&] { return calls == 2; }));
    EXPECT_EQ(connection->state(), HubConnectionState::Connected);
    EXPECT_TRUE(logHas("Dropped a hub record: hub message of unknown type 42"));
}

// Records nested far past the reader's limit, as a broken hub may send them, each cost one log line; the
// connection stays up and the records after them arrive.
TEST_F(HubConnectionTest, SkipsRecordsNestedPastTheLimitAndStaysUp) {
    auto connection = makeConnection();
    int lists = 0;
    int ticks = 0;
    connection->on("onPresenceList", [&](const ordered_json&) { ++lists; });
    connection->on("tick", [&](const ordered_json&) { ++ticks; });
    startOrFail(*connection);
    QStringList expected;
    for (const qsizetype depth : {1000, 100000, 400000}) {
        const QByteArray deep = test::presenceListNested(depth);
        // The ping travels in the same send as the deep record, so the reader has to find the next
        // record right behind the one it skips.
        presenceHub().sendRawToAll(deep + HubMessage::ping().encode());
        expected.append("Dropped a hub record: " + test::skippedRecordLine(deep));
    }
    // Sent last, so its arrival shows that all the deep records before it have been handled.
    presenceHub().invokeAll("tick", ordered_json::array());
    ASSERT_TRUE(test::waitUntil([&] { return ticks == 1; }, std::chrono::seconds(30)));
    EXPECT_EQ(lists, 0);
    EXPECT_EQ(connection->state(), HubConnectionState::Connected);
    // The whole list is compared, so a second line for the same record, or a line for one of the
    // pings, would fail the test as well.
    EXPECT_EQ(logMessages("HubConnection"), expected);
}

TEST_F(HubConnectionTest, StopEndsTheConnectionAndItsCalls) {
    auto connection = makeConnection();
    QSignalSpy closed(connection.get(), &HubConnection::closed);
    startOrFail(*connection);
    connection->stop();
    // stop emits closed before it returns, so this needs no wait. The hub learns of the end over
    // the socket and is polled for.
    EXPECT_EQ(closed.size(), 1);
    EXPECT_TRUE(test::waitUntil([&] { return presenceHub().clientCount() == 0; }));
    connection.reset();
}

} // namespace
} // namespace qv
