/*
 * Tests idle detection with time that moves only when a test advances it. IdleDetector calls back
 * once when its time-out passes without input, and input events sent through the application
 * restart its count. IdleRemainingTime turns what is left into text on each tick, and IdleService
 * notes the time of the last interaction. Detector and service are single instances shared by the
 * whole process, so a test sets its own callback and time-out with initialize.
 */
#include "core/idle/idle_detector.h"
#include "core/idle/idle_remaining_time.h"
#include "core/idle/idle_service.h"
#include "support/manual_idle_timer.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>
#include <gtest/gtest.h>

using namespace qv;
using namespace std::chrono_literals;

namespace {

class IdleDetectorTest : public testing::Test {
protected:
    void initialize(std::chrono::milliseconds timeout = 2s) {
        detector().initialize([this] { ++fired; }, timeout);
    }
    static IdleDetector& detector() { return IdleDetector::instance(); }
    // Events go through the application, as the window system delivers them.
    void moveMouse() {
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        // sendEvent delivers at once, so the detector has seen the move when this returns, and the
        // widget need not be shown.
        QCoreApplication::sendEvent(&target, &move);
    }

    // Declared first, so the manual time is in place before the other members and outlives them.
    test::ManualIdleTime time;
    QWidget target;
    int fired = 0;
};

} // namespace

TEST_F(IdleDetectorTest, FiresOnceAfterTheTimeOutWithoutInput) {
    EXPECT_EQ(detector().remainingTime(), 0ms); // never started
    initialize();
    EXPECT_EQ(detector().remainingTime(), 2000ms);
    time.advance(1500ms);
    EXPECT_EQ(detector().remainingTime(), 500ms);
    EXPECT_EQ(fired, 0);
    time.advance(500ms);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(detector().remainingTime(), 0ms);
    time.advance(10s);
    EXPECT_EQ(fired, 1); // not again until the next input
    EXPECT_FALSE(time.isWaiting());

    // After it has fired the detector waits for nothing; the next input starts a new full count.
    moveMouse();
    time.advance(2s);
    EXPECT_EQ(fired, 2);
}

TEST_F(IdleDetectorTest, WallClockChangesMoveNeitherTheLogoutNorTheCountdown) {
    for (const auto shift : {-1h, 1h}) {
        SCOPED_TRACE(shift.count());
        fired = 0;
        // The round before ended with the detector fired and stopped, so each round starts it
        // afresh.
        initialize(60s);
        time.advance(30s);
        // The wall clock jumps halfway, at 30 s of 60 s. The remaining time stays at 30 s, and the
        // callback comes after 29 s and 1 s more, whichever way the clock was moved.
        time.shiftWallClock(shift);
        EXPECT_EQ(fired, 0); // set forward: no logout at once
        EXPECT_EQ(detector().remainingTime(), 30s);
        time.advance(29s);
        EXPECT_EQ(fired, 0);
        time.advance(1s); // set back: the logout still comes on time
        EXPECT_EQ(fired, 1);
    }
}

TEST_F(IdleDetectorTest, EveryKindOfInputRestartsTheCount) {
    initialize();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QWheelEvent wheel(QPointF(1, 1), QPointF(1, 1), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    const std::function<void()> inputs[] = {
        [&] { moveMouse(); },
        [&] { QCoreApplication::sendEvent(&target, &press); },
        [&] { QCoreApplication::sendEvent(&target, &wheel); },
        [&] { QCoreApplication::sendEvent(&target, &key); },
        [&] { // back to the foreground
            QEvent activate(QEvent::ApplicationActivate);
            QCoreApplication::sendEvent(QCoreApplication::instance(), &activate);
        },
    };
    for (const auto& input : inputs) {
        // The input comes at 1500 ms. After another 1500 ms, 3000 ms in all, an input that did not
        // count would have let the 2000 ms run out. With the restart the callback comes 500 ms
        // later, 2000 ms after the input.
        time.advance(1500ms);
        input();
        EXPECT_EQ(detector().remainingTime(), 2000ms);
        time.advance(1500ms);
        EXPECT_EQ(fired, 0);
        time.advance(500ms);
        EXPECT_EQ(fired, 1);
        fired = 0;
        moveMouse(); // counting again for the next kind
    }
    // Something that is no input does not count.
    time.advance(1500ms);
    QEvent paint(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(&target, &paint);
    time.advance(500ms);
    EXPECT_EQ(fired, 1);
}

TEST_F(IdleDetectorTest, PauseIgnoresInputAndResumeRestartsOnlyWhenPaused) {
    initialize();
    time.advance(1s);
    // A resume without a pause must not act as input: 1000 ms stay left, not 2000 ms.
    detector().resume(); // not paused: no restart
    EXPECT_EQ(detector().remainingTime(), 1000ms);

    detector().pause();
    EXPECT_TRUE(detector().isPaused());
    moveMouse();
    time.advance(5s);
    EXPECT_EQ(fired, 0);

    // Resuming gives the full 2 s again, not the 1 s that was left at the pause.
    detector().resume();
    EXPECT_EQ(detector().remainingTime(), 2000ms);
    time.advance(2s);
    EXPECT_EQ(fired, 1);

    // A new initialize starts afresh, paused or not, with the new time-out.
    detector().pause();
    initialize(5s);
    EXPECT_FALSE(detector().isPaused());
    EXPECT_EQ(detector().remainingTime(), 5000ms);
}

TEST(IdleRemainingTime, TextIsWholeMinutesAndSeconds) {
    // Parts of a second are cut off and never rounded up, so 59900 ms reads "00:59". Minutes are
    // not carried over into hours: 7200 s reads "120:00".
    const std::pair<std::chrono::milliseconds, const char*> cases[] = {
        {845s, "14:05"}, {7200s, "120:00"}, {59900ms, "00:59"},
        {0ms, "00:00"},  {60s, "01:00"},    {999ms, "00:00"},
    };
    for (const auto& [remaining, text] : cases) {
        EXPECT_EQ(IdleRemainingTime::format(remaining), text) << remaining.count();
    }
}

TEST(IdleRemainingTime, TicksReadTheDetector) {
    test::ManualIdleTime time;
    IdleRemainingTime remaining;
    EXPECT_EQ(remaining.state(), std::nullopt); // nothing before the first tick
    remaining.tick();
    EXPECT_EQ(remaining.state(), "00:00"); // nobody signed in yet
    IdleDetector::instance().initialize([] {}, 900s);
    time.advance(55s);
    remaining.tick();
    // 900 s less 55 s leaves 845 s, which is 14 minutes and 5 seconds.
    EXPECT_EQ(remaining.state(), "14:05");
}

TEST(IdleServiceTest, RegisterInteractionRecordsNow) {
    test::ManualIdleTime time;
    time.advance(42s);
    IdleService::instance().registerInteraction();
    // The manual wall clock starts at 8:00:00 on this day, so 42 s later the recorded time ends in
    // 42.
    EXPECT_EQ(IdleService::instance().lastInteraction(), DateTime::fromParts(2024, 3, 5, 8, 0, 42));
    EXPECT_TRUE(IdleService::instance().stages().isEmpty());
}
