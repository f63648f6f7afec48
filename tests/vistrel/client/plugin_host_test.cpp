/*
 * Drives PluginHost from the client side, with a plug-in linked into the test binary. The fixture
 * clears the shared probe, makes a host and registers the plug-in; calls then go through
 * PluginMethodChannel, and their tasks end with a value, a PlatformException or a
 * MissingPluginException. The tests compare two records: the probe, filled by the plug-in, and
 * Outcomes, filled by coroutines as calls end. The tests after the fixture's own cover a host
 * whose library does not load and a channel without a messenger.
 */
#include "support/run_task.h"
#include "test_plugin.h"
#include "vistrel/client/missing_plugin_exception.h"
#include "vistrel/client/platform_exception.h"
#include "vistrel/client/plugin_host.h"
#include "vistrel/client/plugin_method_channel.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace qv {
namespace {

using test::testPluginProbe;
using vistrel::EncodableMap;
using vistrel::EncodableValue;

// Records how a call ended, in the order calls end.
struct Outcomes {
    QStringList order;
    std::map<QString, std::exception_ptr> errors;
};

// Runs as a detached coroutine: the tests drop the returned task and it goes on whenever the
// awaited call ends. The tag and the task are taken by value because they must outlive this call;
// `out` is a reference and must stay alive until the call has ended.
QCoro::Task<> record(QString tag, QCoro::Task<EncodableValue> task, Outcomes& out) {
    try {
        co_await std::move(task);
    } catch (...) {
        // Any failure is kept rather than passed on, so the tag is appended below in both cases. A
        // tag in `order` without an entry in `errors` is a call that succeeded.
        out.errors[tag] = std::current_exception();
    }
    out.order.append(tag);
}

EncodableValue sleepArgs(int ms, const char* tag) {
    return EncodableMap{{"ms", ms}, {"tag", tag}};
}

class PluginHostTest : public testing::Test {
protected:
    void SetUp() override {
        // The probe is one object for the whole process. Counts and entries of an earlier test
        // must go before registration constructs a new plug-in.
        testPluginProbe().reset();
        host_ = std::make_unique<PluginHost>();
        host_->registerPlugin(&test::TestPluginRegisterWithRegistrar);
    }

    std::unique_ptr<PluginHost> host_;
    PluginMethodChannel probe() const { return PluginMethodChannel(test::kTestChannel, host_.get()); }
};

TEST_F(PluginHostTest, HandlesCallsOneAtATimeInOrderWhileTheUiThreadRuns) {
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
    timer.start(50);

    Outcomes out;
    // The long call goes first: if the two ran side by side, the 10 ms call would end first and
    // the order below would be reversed.
    record("slow", probe().invokeMethod("sleep", sleepArgs(1000, "slow")), out);
    record("fast", probe().invokeMethod("sleep", sleepArgs(10, "fast")), out);
    // Each call was handed to the plug-in thread; its reply comes back through the UI thread's loop.
    EXPECT_TRUE(out.order.isEmpty()) << "sending must not wait for the plug-in";

    ASSERT_TRUE(test::waitUntil([&out] { return out.order.size() == 2; }, std::chrono::seconds(30)));
    EXPECT_TRUE(out.errors.empty());
    EXPECT_EQ(out.order, (QStringList{"slow", "fast"}));
    EXPECT_EQ(testPluginProbe().entries(), (QStringList{"start slow", "end slow", "start fast", "end fast"}));
    // The two calls block for at least 1010 ms together, room for about 20 ticks of 50 ms. Asking
    // for 12 leaves slack for a busy machine.
    EXPECT_GE(ticks, 12) << "the UI thread's timer must keep firing while the plug-in blocks";
}

TEST_F(PluginHostTest, TurnsRepliesIntoValuesAndErrors) {
    const EncodableValue args(
        EncodableMap{{"bytes", std::vector<std::uint8_t>{1, 2}}, {"n", std::int64_t{5}}});
    EXPECT_EQ(test::runTask(probe().invokeMethod("echo", args)), args);
    // The handler answers "first" and then "second" to this one call; the second answer must
    // neither replace the first nor disturb the calls that follow.
    EXPECT_EQ(test::runTask(probe().invokeMethod("twice")), EncodableValue("first"));

    try {
        test::runTask(probe().invokeMethod("fail"));
        ADD_FAILURE() << "no error";
    } catch (const PlatformException& e) {
        EXPECT_EQ(e.code(), "E_TEST");
        EXPECT_EQ(e.message(), "failed");
        EXPECT_EQ(e.details(), EncodableValue(42));
    }

    // The handler leaves "unknown" unanswered: the wrapper answers not implemented for it.
    EXPECT_THROW(test::runTask(probe().invokeMethod("unknown")), MissingPluginException);
    // Here no handler exists for the channel name at all, yet the caller sees the same exception
    // as for an unanswered method.
    EXPECT_THROW(test::runTask(PluginMethodChannel("no/such/channel", host_.get()).invokeMethod("echo")),
                 MissingPluginException);
}

TEST_F(PluginHostTest, DestroyingTheHostDestroysThePluginExactlyOnce) {
    test::runTask(probe().invokeMethod("echo"));
    EXPECT_EQ(testPluginProbe().constructed, 1);
    EXPECT_EQ(testPluginProbe().destroyed, 0);
    host_.reset();
    EXPECT_EQ(testPluginProbe().destroyed, 1);
}

TEST_F(PluginHostTest, CallsStillOpenWhenTheHostGoesFailAsMissingPlugin) {
    Outcomes out;
    record("running", probe().invokeMethod("sleep", sleepArgs(200, "running")), out);
    record("queued", probe().invokeMethod("sleep", sleepArgs(200, "queued")), out);
    // Waits until the first call has logged its start, so that the host goes down with one call
    // inside the handler and the other still behind it.
    ASSERT_TRUE(test::waitUntil([] { return !testPluginProbe().entries().isEmpty(); }));
    host_.reset();

    // The test does not run the event loop after the reset, so both tasks must have ended by the
    // time the reset returns.
    ASSERT_EQ(out.order.size(), 2);
    for (const auto& tag : {"running", "queued"}) {
        // Has to be fatal: for a missing tag, errors[tag] would insert a null exception_ptr, and
        // rethrowing that is undefined behaviour.
        ASSERT_TRUE(out.errors.count(tag)) << tag;
        EXPECT_THROW(std::rethrow_exception(out.errors[tag]), MissingPluginException) << tag;
    }
    EXPECT_FALSE(testPluginProbe().entries().contains("start queued"))
        << "queued calls are dropped at shut-down";
    EXPECT_EQ(testPluginProbe().destroyed, 1);
}

TEST(PluginHostLoading, MissingOrBrokenLibraryLeavesCallsFailingAsMissingPlugin) {
    QTemporaryDir dir;
    const QString broken = dir.filePath("libbroken.so");
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a shared library");
    file.close();

    // Loading fails in two ways here: no file at the path, and a file that is not a shared
    // library. Each path gets a new host, so neither result depends on the other.
    for (const QString& path : {dir.filePath("libabsent.so"), broken}) {
        PluginHost host;
        EXPECT_FALSE(host.load(path)) << path.toStdString();
        EXPECT_THROW(
            test::runTask(PluginMethodChannel("com.vistrel/text_recognition", &host).invokeMethod("dispose")),
            MissingPluginException)
            << path.toStdString();
    }
}

TEST(PluginMethodChannelClient, WithoutAnyMessengerRaisesMissingPlugin) {
    // Checks the premise: with a default messenger set, the call below would not show what happens
    // without one.
    ASSERT_EQ(defaultPluginMessenger(), nullptr);
    EXPECT_THROW(test::runTask(PluginMethodChannel("com.vistrel/text_recognition").invokeMethod("dispose")),
                 MissingPluginException);
}

} // namespace
} // namespace qv
