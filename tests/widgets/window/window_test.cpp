#include "core/async/spawn.h"
#include "support/run_task.h"
#include "widgets/window/foreground_task.h"
#include "widgets/window/window_close_guard.h"
#include "widgets/window/window_manager.h"

#include <QCoroTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

using namespace qv;
using namespace std::chrono_literals;

namespace {

class WindowCloseGuardTest : public testing::Test {
protected:
    void SetUp() override {
        window.setAttribute(Qt::WA_DeleteOnClose, false);
        WindowCloseGuard::attach(&window);
        window.show();
    }
    void TearDown() override { WindowCloseGuard::unregister(); }

    QWidget window;
};

QCoro::Task<bool> answerLater(bool answer, int* asked) {
    ++*asked;
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(20ms);
    co_await timer;
    co_return answer;
}

} // namespace

TEST_F(WindowCloseGuardTest, WithoutAHandlerTheWindowClosesAtOnce) {
    EXPECT_TRUE(window.close());
    EXPECT_FALSE(window.isVisible());
}

TEST_F(WindowCloseGuardTest, TheHandlerDecides) {
    int asked = 0;
    WindowCloseGuard::registerHandler([&asked] { return answerLater(false, &asked); });
    window.close();
    window.close(); // a second request while the first is asked does not ask twice
    ASSERT_TRUE(test::waitUntil([&] { return asked == 1; }));
    QCoreApplication::processEvents();
    test::waitUntil([] { return false; }, 100ms);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(asked, 1);

    WindowCloseGuard::registerHandler([&asked] { return answerLater(true, &asked); });
    window.close();
    EXPECT_TRUE(test::waitUntil([&] { return !window.isVisible(); }));
    EXPECT_EQ(asked, 2);

    window.show();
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
        co_return true;
    });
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
    window.resize(3000, 2000);
    EXPECT_EQ(window.size(), QSize(1920, 1080));
}

TEST(ForegroundTask, EntryPointInstallsTheKeepAliveHandler) {
    EXPECT_EQ(foregroundTaskHandler(), nullptr); // nothing starts it
    foregroundTaskEntryPoint();
    EXPECT_NE(dynamic_cast<HubKeepAliveHandler*>(foregroundTaskHandler()), nullptr);
}
