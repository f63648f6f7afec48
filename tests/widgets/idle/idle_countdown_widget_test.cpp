#include "core/idle/idle_detector.h"
#include "support/manual_idle_timer.h"
#include "core/state/provider_container.h"
#include "support/run_task.h"
#include "widgets/idle/idle_countdown_widget.h"

#include <gtest/gtest.h>

using namespace qv;
using namespace std::chrono_literals;

TEST(IdleCountdownWidget, ShowsCalculatingThenTheTimeLeft) {
    test::ManualIdleTime time;
    IdleCountdownWidget widget;
    EXPECT_EQ(widget.text(), "Calculating...");
    // The first tick comes a second later; nobody has signed in yet.
    ASSERT_TRUE(test::waitUntil([&] { return widget.text() != "Calculating..."; }, 30s));
    EXPECT_EQ(widget.text(), "Time until idle: 00:00");

    IdleDetector::instance().initialize([] {}, 900s);
    time.advance(55s);
    ProviderContainer::instance().read(idleRemainingTimeProvider).tick();
    EXPECT_EQ(widget.text(), "Time until idle: 14:05");
}
