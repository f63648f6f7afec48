/*
 * Runs the countdown label on a driven clock, from its placeholder through the time shown before
 * sign-in to a 900-second countdown that changes once a second.
 */
#include "core/idle/idle_detector.h"
#include "core/state/provider_container.h"
#include "support/manual_idle_timer.h"
#include "widgets/idle/idle_countdown_widget.h"

#include <gtest/gtest.h>

using namespace qv;
using namespace std::chrono_literals;

TEST(IdleCountdownWidget, ShowsCalculatingThenTheTimeLeft) {
    test::ManualIdleTime time;
    ProviderContainer::instance().invalidate(
        idleRemainingTimeProvider); // its ticker made on the driven clock
    IdleCountdownWidget widget;
    EXPECT_EQ(widget.text(), "Calculating...");
    // The first tick comes a second later; nobody has signed in yet.
    time.advance(IdleRemainingTime::kTick - 1ms);
    EXPECT_EQ(widget.text(), "Calculating...");
    time.advance(1ms);
    EXPECT_EQ(widget.text(), "Time until idle: 00:00");

    IdleDetector::instance().initialize([] {}, 900s);
    time.advance(55s);
    // 900 - 55 = 845 s, or 14:05; 999 ms later the next tick is still 1 ms away.
    EXPECT_EQ(widget.text(), "Time until idle: 14:05");
    time.advance(999ms);
    EXPECT_EQ(widget.text(), "Time until idle: 14:05");
    time.advance(1ms);
    EXPECT_EQ(widget.text(), "Time until idle: 14:04");
    // Drops the state made on the driven clock, so later users don't inherit its ticker.
    ProviderContainer::instance().invalidate(idleRemainingTimeProvider);
}
