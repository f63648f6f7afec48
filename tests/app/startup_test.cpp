/*
 * Runs the client's start-up steps in the test process, and once as a separate process, and checks
 * what the user and the log get to see. appMain() yields an outcome, and buildRootWindow() turns
 * it into either the app's root window or an error view. Further tests cover errors thrown in
 * spawned tasks, the thread pool after the paint threads have started, and the endpoint check the
 * splash depends on. Much of this state is process-wide, so it is reset after a test or put back
 * at its end.
 */
#include "core/async/spawn.h"
#include "core/logging/app_log_notifier.h"
#include "core/logging/app_logger.h"
#include "core/settings/box_names.h"
#include "core/storage/box_store.h"
#include "core/storage/preferences_store.h"
#include "features/splash/splash_screen.h"
#include "my_app.h"
#include "startup.h"
#include "startup_error_view.h"
#include "support/app_boxes_fixture.h"
#include "support/qt_warning_check.h"
#include "support/run_task.h"
#include "support/standin_fixture.h"
#include "support/test_paths.h"
#include "support/temp_app_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTimer>
#include <atomic>
#include <gtest/gtest.h>
#include <qcorotimer.h>

namespace qv {
namespace {

class StartupTest : public testing::Test {
protected:
    // Boxes, preferences, logger and error handler are shared by the whole process and would carry
    // over into the next test. Objects marked with deleteLater() are destroyed here explicitly, as
    // no event loop may be running to do it.
    void TearDown() override {
        BoxStore::instance().closeAll();
        PreferencesStore::resetInstanceForTesting();
        AppLogger::resetInstanceForTesting();
        setUncaughtErrorHandler({});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(StartupTest, RunsThroughAndTheRootComponentStartsOnTheSplash) {
    // Starting from German makes the later en_US checks meaningful; on an English machine they
    // could pass without start-up setting a locale.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); // the machine's own
    const StartupOutcome outcome = test::runTask(appMain());
    ASSERT_TRUE(outcome.ok) << outcome.failedStep.toStdString() << ": " << outcome.reason.toStdString();
    EXPECT_TRUE(QFile::exists(AppLogger::logFilePath()));
    const std::unique_ptr<QWidget> window = buildRootWindow(outcome);
    auto* app = qobject_cast<MyApp*>(window.get());
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(app->windowTitle(), QStringLiteral("Quarvel"));
    EXPECT_EQ(QLocale().name(), QStringLiteral("en_US"));
    EXPECT_EQ(app->locale().name(), QStringLiteral("en_US"));
    // Checked before any waiting, so the splash is still the current page and its check has not
    // had the chance to lead elsewhere.
    EXPECT_EQ(app->navigator().currentPage(), app->splash());
    for (const char* route : {"/login", "/home", "LoginSettings"}) {
        EXPECT_TRUE(app->routes().contains(QString::fromLatin1(route))) << route;
    }
    // The empty settings box: no endpoint.
    test::waitUntil([&] { return app->splash()->isCheckDone(); });
    // The result is optional, so it is asserted before being read; a check that never finished
    // fails here instead of dereferencing nothing.
    ASSERT_TRUE(app->splash()->checkResult().has_value());
    EXPECT_EQ(app->splash()->checkResult()->code, QStringLiteral("NO_ENDPOINT"));
}

TEST_F(StartupTest, AFailedStepShowsAWindowWithTheReasonAndLogsItUnderZone) {
    // A file where the application-support folder should be.
    const QString folder = test::TempAppFolder::appDataPath();
    // The folder is removed and just its parent recreated, so that an empty file can take its
    // name. A directory can't be created where a file exists, which makes this start-up step fail.
    QDir(folder).removeRecursively();
    QDir().mkpath(QFileInfo(folder).path());
    QFile blocker(folder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    const StartupOutcome outcome = test::runTask(appMain());
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.failedStep, QStringLiteral("application-support folder"));
    const std::unique_ptr<QWidget> window = buildRootWindow(outcome);
    // The cast tells the two kinds of root window apart: a failed outcome has to give the error
    // view, whose label carries the outcome's reason unchanged.
    ASSERT_NE(qobject_cast<StartupErrorView*>(window.get()), nullptr);
    EXPECT_EQ(window->findChild<QLabel*>("startupErrorReason")->text(), outcome.reason);
    const auto& entries = AppLogNotifier::instance().entries();
    ASSERT_FALSE(entries.isEmpty());
    EXPECT_EQ(entries.front().tag, QStringLiteral("Zone"));
}

TEST_F(StartupTest, AnErrorThrownInASpawnedTaskIsLoggedUnderZoneAndTheClientGoesOn) {
    // appMain() is not run in this test, so the handler has to be installed by hand before the
    // task is spawned.
    AppLogger::installZoneHandler();
    // The handler also hands the error to the console, as a warning.
    const test::ExpectQtWarning printed(QStringLiteral("Uncaught error: boom"));
    // The short sleep suspends the coroutine, so the exception is thrown later from the event
    // loop, when spawn() has already returned and no caller is left to catch it.
    auto failing = []() -> QCoro::Task<> {
        co_await QCoro::sleepFor(std::chrono::milliseconds(1));
        throw std::runtime_error("boom");
    };
    spawn(failing());
    ASSERT_TRUE(test::waitUntil([] { return !AppLogNotifier::instance().entries().isEmpty(); }));
    const AppLogEntry entry = AppLogNotifier::instance().entries().front();
    // The level is padded to seven characters, so "ERROR" is followed by two spaces before the
    // bracket.
    EXPECT_TRUE(entry.toLogLine().contains(QStringLiteral("[ERROR  ] [Zone] boom")))
        << entry.toLogLine().toStdString();
    // A zero timer fires only when the event loop turns again, so its flag shows that events are
    // still handled after the error.
    bool goesOn = false;
    QTimer::singleShot(0, [&] { goesOn = true; });
    EXPECT_TRUE(test::waitUntil([&] { return goesOn; }));
}

// The client as it is run, with a server configured (its presence connection starts at once), from
// start to exit at its splash's first frame: its run ends without a Qt warning.
class ClientRunTest : public test::StandinTest {};

TEST_F(ClientRunTest, StartAndExitPrintNoQtWarning) {
    BoxStore::instance().closeAll(); // the client opens its boxes itself
    QTemporaryDir runtime;
    // Qt prints a warning when the runtime directory can be reached by other users, and that line
    // would count against the client below.
    QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("QV_STARTUP_PROBE"), QStringLiteral("exit"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    // What outside libraries keep until the process ends (OpenSSL's tables) is no concern of this test.
    environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    QProcess client;
    client.setProcessEnvironment(environment);
    client.start(test::besideTestExecutable(QV_TEST_CLIENT), {});
    ASSERT_TRUE(client.waitForStarted(30'000));
    // Polling the state keeps this process handling its own events while the client runs, which a
    // blocking waitForFinished() would not.
    ASSERT_TRUE(test::waitUntil([&] { return client.state() == QProcess::NotRunning; }, std::chrono::seconds(120)));
    EXPECT_EQ(client.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(client.exitCode(), 0);
    // VmHWM is the Linux kernel's name for a process's peak resident memory. Finding it in the
    // output shows that the probe reported before the exit, so a client that quit early with code
    // 0 doesn't pass.
    EXPECT_TRUE(QString::fromUtf8(client.readAllStandardOutput()).contains(QStringLiteral("VmHWM")));
    QStringList warnings;
    // Splitting at newlines leaves an empty piece after the last one, so empty lines are skipped.
    for (const QString& line : QString::fromUtf8(client.readAllStandardError()).split(QLatin1Char('\n'))) {
        // The offscreen platform of the tests cannot raise a window; the client's own code is not asked.
        if (!line.isEmpty() && line != QStringLiteral("This plugin does not support raise()")) {
            warnings << line;
        }
    }
    // Comparing with an empty list, rather than testing for emptiness, lets a failure show the
    // lines themselves.
    EXPECT_EQ(warnings, QStringList{});
}

// The paint threads start without holding the pool, whatever its size: a task started after them
// runs, and the pool comes to rest.
TEST(PaintThreadsTest, StartingThemLeavesThePoolFree) {
    QThreadPool* pool = QThreadPool::globalInstance();
    const int own = pool->maxThreadCount();
    // A size of 1 is the strictest case: if a paint thread kept the single worker, the task below
    // would stay queued and waitForDone() would give up after 60 seconds.
    for (const int threads : {1, 3, own}) {
        SCOPED_TRACE(threads);
        pool->setMaxThreadCount(threads);
        startPaintThreads();
        // The flag is written on a pool thread and read on this one, hence the atomic.
        std::atomic<bool> ran = false;
        pool->start([&ran] { ran = true; });
        EXPECT_TRUE(pool->waitForDone(60'000));
        EXPECT_TRUE(ran);
    }
    // The pool is global, so its size is put back for later tests. The checks above are EXPECTs,
    // so a failure still reaches this line.
    pool->setMaxThreadCount(own);
}

class EndpointCheckTest : public test::AppBoxesTest {};

TEST_F(EndpointCheckTest, OnlyTheAddressCountsAndWhiteSpaceIsConfigured) {
    struct Case {
        QString address;
        qint64 status;
        QString code;
        QString message;
    };
    for (const Case& c : {Case{"", 0, "NO_ENDPOINT", "Endpoint address not configured."},
                          Case{"   ", 1, "OK", ""}, Case{"10.0.0.5", 1, "OK", ""}}) {
        box(kBoxGeneralSettings).put(QStringLiteral("endpointIpAddress"), c.address);
        const BaseResult r = test::runTask(MyApp::fetchData());
        EXPECT_EQ(r, (BaseResult{c.status, c.code, c.message})) << c.address.toStdString();
    }
}

} // namespace
} // namespace qv
