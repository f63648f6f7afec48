/*
 * Keeps one replaceable clock in a function-local static, built on first use and so ready even
 * during static initialisation; while it is empty, steady_clock answers.
 */
#include "core/time/monotonic_clock.h"

namespace qv {

namespace {

MonotonicClock& monotonicClockSlot() {
    static MonotonicClock clock;
    return clock;
}

} // namespace

std::chrono::microseconds monotonicNow() {
    if (const MonotonicClock& clock = monotonicClockSlot()) {
        return clock();
    }
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch());
}

void setMonotonicClock(MonotonicClock clock) { monotonicClockSlot() = std::move(clock); }

} // namespace qv
