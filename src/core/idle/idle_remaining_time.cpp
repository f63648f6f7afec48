/*
 * Publishes the idle detector's remaining time as text, driven by a timer that its own callback
 * starts again.
 */
#include "core/idle/idle_remaining_time.h"

#include "core/idle/idle_detector.h"

namespace qv {

IdleRemainingTime::IdleRemainingTime()
    : ticker_([this] {
        // Started again before tick(), so the wait for the next tick does not begin only after the
        // publishing is done.
        ticker_.start(kTick);
        tick();
    }) {
    ticker_.start(kTick);
}

void IdleRemainingTime::tick() {
    setState(format(IdleDetector::instance().remainingTime()));
}

QString IdleRemainingTime::format(std::chrono::milliseconds remaining) {
    const qint64 seconds = std::chrono::duration_cast<std::chrono::seconds>(remaining).count();
    const auto twoDigits = [](qint64 n) { return QString::number(n).rightJustified(2, QLatin1Char('0')); };
    return twoDigits(seconds / 60) + QLatin1Char(':') + twoDigits(seconds % 60);
}

} // namespace qv
