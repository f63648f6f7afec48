/*
 * Covers closing a window, its size at the start and the installed foreground handler. In the
 * close tests a guard asks a coroutine for permission; the window stays open until the answer is
 * there, and a "no" or an exception keeps it open. The close handler is registered for the whole
 * process, so the fixture unregisters it after each test. Where the moment of the answer matters,
 * a driven clock moves time by hand.
 */
#include "core/async/spawn.h"
#include "core/time/sleep_for.h"
#include "support/driven_clock.h"
#include "support/run_task.h"
#include "widgets/window/foreground_task.h"
#include "widgets/window/window_close_guard.h"
#include "widgets/window/window_manager.h"

#include <QPointer>
#include <QWidget>
#include <gtest/gtest.h>

using namespace qv;
using namespace std::chrono_literals;

namespace {

class WindowCloseGuardTest : public testing::Test {
protected:
    void SetUp() override {
        // The window is a member of the fixture and is shown again after closing, so Qt must not
        // delete it on close.
        window.setAttribute(Qt::WA_DeleteOnClose, false);
        WindowCloseGuard::attach(&window);
        window.show();
    }
    void TearDown() override { WindowCloseGuard::unregister(); }

    QWidget window;
};

// Answers 20 ms on, on the process's timers.
QCoro::Task<bool> answerLater(bool answer, int* asked) {
    // A QCoro task starts running when it is called, so the count rises inside the close request,
    // before the first wait.
    ++*asked;
    co_await sleepFor(20ms);
    co_return answer;
}

} // namespace

TEST_F(WindowCloseGuardTest, WithoutAHandlerTheWindowClosesAtOnce) {
    EXPECT_TRUE(window.close());
    EXPECT_FALSE(window.isVisible());
}

TEST_F(WindowCloseGuardTest, TheHandlerDecides) {
    test::DrivenClock clock; // the handler's answers wait on it
    int asked = 0;
    WindowCloseGuard::registerHandler([&asked] { return answerLater(false, &asked); });
    window.close();
    clock.advance(19ms);
    window.close(); // a second request while the first is asked does not ask twice
    EXPECT_EQ(asked, 1);
    clock.advance(1ms); // "no"
    // Gives queued work a chance to run, so that a window closed late by mistake would be noticed.
    QCoreApplication::processEvents();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(asked, 1);

    // Takes the place of the handler before it; no unregister() is needed in between.
    WindowCloseGuard::registerHandler([&asked] { return answerLater(true, &asked); });
    window.close();
    EXPECT_EQ(asked, 2);
    clock.advance(19ms);
    QCoreApplication::processEvents();
    EXPECT_TRUE(window.isVisible()); // not before the answer
    clock.advance(1ms); // "yes"
    EXPECT_TRUE(test::waitUntil([&] { return !window.isVisible(); }));
    EXPECT_EQ(asked, 2);

    window.show();
    // With no handler left, close() works at once again and the count stays at 2.
    WindowCloseGuard::unregister();
    EXPECT_TRUE(window.close());
    EXPECT_EQ(asked, 2);
}

TEST_F(WindowCloseGuardTest, AnAnswerGivenAtOnceOrAFailingHandlerLeavesNoStaleState) {
    int asked = 0;
    WindowCloseGuard::registerHandler([&asked]() -> QCoro::Task<bool> {
        ++asked;
        co_return true; // answered inside the close event that asked
    });
    window.close();
    EXPECT_TRUE(test::waitUntil([&] { return !window.isVisible(); }));
    EXPECT_EQ(asked, 1);

    window.show();
    WindowCloseGuard::registerHandler([&asked]() -> QCoro::Task<bool> {
        ++asked;
        throw std::runtime_error("handler failed");
        // Never reached, but it makes the lambda a coroutine: the exception is then kept in the
        // task instead of leaving the call itself.
        co_return true;
    });
    // The failure is expected and ends up with this handler, which swallows it; the empty one set
    // at the end takes it away again for later tests.
    setUncaughtErrorHandler([](const QString&, const QString&) {});
    window.close();
    QCoreApplication::processEvents();
    EXPECT_TRUE(window.isVisible());
    window.close(); // asked again: the failure did not leave the question open
    QCoreApplication::processEvents();
    EXPECT_EQ(asked, 3);
    setUncaughtErrorHandler({});
}

TEST(WindowManager, StartsAt1280x720AndCannotGrowPast1920x1080) {
    QWidget window;
    window.resize(400, 300);
    window.setWindowState(Qt::WindowMaximized); // as left by the last run
    test::runTask(initWindowManager(&window));
    EXPECT_FALSE(window.isVisible()); // shown once the event loop runs, not awaited
    ASSERT_TRUE(test::waitUntil([&] { return window.isVisible(); }));
    EXPECT_EQ(window.size(), QSize(1280, 720));
    EXPECT_FALSE(window.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(window.maximumSize(), QSize(1920, 1080));
    // The maximum size cuts both sides: 3000 x 2000 becomes 1920 x 1080.
    window.resize(3000, 2000);
    EXPECT_EQ(window.size(), QSize(1920, 1080));
}

TEST(ForegroundTask, EntryPointInstallsTheKeepAliveHandler) {
    EXPECT_EQ(foregroundTaskHandler(), nullptr); // nothing starts it
    foregroundTaskEntryPoint();
    // The cast gives null both for a missing handler and for one of another type, so one check
    // covers the two.
    EXPECT_NE(dynamic_cast<HubKeepAliveHandler*>(foregroundTaskHandler()), nullptr);
}
