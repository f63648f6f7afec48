#pragma once

#include <chrono>
#include <functional>

namespace qv {

// Timed behaviour runs on a monotonic clock: setting the wall clock back or forward neither delays
// nor hastens a time-out, a debounce or the idle logout.
using MonotonicClock = std::function<std::chrono::microseconds()>;

// Time since an arbitrary fixed start (steady_clock unless a test installed its own).
std::chrono::microseconds monotonicNow();
// Installs a clock for the whole process; nullptr restores steady_clock.
void setMonotonicClock(MonotonicClock clock);

} // namespace qv
