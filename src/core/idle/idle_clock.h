#pragma once

#include <chrono>
#include <functional>

namespace qv {

// The idle count runs on a monotonic clock: setting the wall clock back or forward while the user
// is away must neither delay nor force the logout.
using MonotonicClock = std::function<std::chrono::microseconds()>;

// Time since an arbitrary fixed start (steady_clock unless a test installed its own).
std::chrono::microseconds monotonicNow();
// Installs a clock for the whole process; nullptr restores steady_clock.
void setMonotonicClock(MonotonicClock clock);

} // namespace qv
