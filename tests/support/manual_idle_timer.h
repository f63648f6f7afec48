#pragma once

#include "core/idle/idle_detector.h"
#include "core/time/date_time.h"
#include "support/driven_clock.h"

#include <memory>

namespace qv::test {

// The app's clock fixed at a known time, the timers and the monotonic clock under the test's hand too
// (DrivenClock), and an app-wide idle detector made afresh on them.
class ManualIdleTime {
public:
    ManualIdleTime()
        : clock_(std::make_shared<FixedClock>(DateTime::fromParts(2024, 3, 5, 8, 0))) {
        setClock(clock_);
        IdleDetector::resetInstanceForTesting();
    }
    ~ManualIdleTime() {
        IdleDetector::resetInstanceForTesting();
        setClock(nullptr);
    }
    ManualIdleTime(const ManualIdleTime&) = delete;
    ManualIdleTime& operator=(const ManualIdleTime&) = delete;

    // Moves both clocks and ends every wait whose deadline it passes.
    void advance(std::chrono::milliseconds by) {
        clock_->advance(by.count() * 1000);
        driven_.advance(by);
    }
    bool isWaiting() const { return driven_.running() > 0; }
    // Sets the wall clock as a person or the time service would; monotonic time does not move.
    void shiftWallClock(std::chrono::milliseconds by) { clock_->advance(by.count() * 1000); }

private:
    DrivenClock driven_;
    std::shared_ptr<FixedClock> clock_;
};

} // namespace qv::test
