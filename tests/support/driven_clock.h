#pragma once

#include "core/time/monotonic_clock.h"
#include "core/time/timer.h"
#include "support/manual_timers.h"

#include <chrono>

namespace qv::test {

// The process's timers and its monotonic clock under the test's hand for as long as it lives: every
// timer made meanwhile (makeTimer) waits on it, and advance() moves the time, firing each due timer at
// its own moment with the clock standing there. Timers made before it keep their own time.
class DrivenClock {
public:
    DrivenClock() {
        setTimerFactory([this] { return timers_.make(); });
        setMonotonicClock([this] { return std::chrono::microseconds(startUs_ + timers_.now() * 1000); });
    }
    ~DrivenClock() {
        setMonotonicClock(nullptr);
        setTimerFactory(nullptr);
    }
    DrivenClock(const DrivenClock&) = delete;
    DrivenClock& operator=(const DrivenClock&) = delete;

    void advance(std::chrono::milliseconds by) { timers_.advance(by); }
    // Timers waiting now.
    int running() const { return timers_.running(); }
    // Milliseconds until the earliest waiting timer fires, -1 when none waits.
    qint64 untilNext() const { return timers_.untilNext(); }

private:
    ManualTimers timers_;
    // Far from zero, as the real clock is, so nothing takes a zero for "never".
    qint64 startUs_ = qint64(1'000'000) * 1'000'000;
};

} // namespace qv::test
