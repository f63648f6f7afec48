#pragma once

#include <QCoroTask>
#include <chrono>

namespace qv {

// Completes `interval` from now, on a timer of makeTimer(), so a test that drives the process's
// timers drives the wait too. The timer lives in the waiting frame: a wait abandoned with it never
// resumes.
QCoro::Task<> sleepFor(std::chrono::milliseconds interval);

} // namespace qv
