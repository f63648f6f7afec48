#pragma once

#include "core/idle/idle_clock.h"
#include "core/idle/idle_detector.h"
#include "core/idle/idle_timer.h"
#include "core/time/date_time.h"

#include <memory>
#include <optional>

namespace qv::test {

// An idle timer that ends when the monotonic clock passes its deadline, as ManualIdleTime moves it.
class ManualIdleTimer : public IdleTimer {
public:
    struct State {
        std::optional<qint64> deadlineUs;
        std::function<void()> onTimeout;
    };

    explicit ManualIdleTimer(std::shared_ptr<State> state)
        : state_(std::move(state)) {}
    void start(std::chrono::milliseconds interval, std::function<void()> onTimeout) override {
        state_->deadlineUs = monotonicNow().count() + interval.count() * 1000;
        state_->onTimeout = std::move(onTimeout);
    }
    void stop() override { state_->deadlineUs.reset(); }

private:
    std::shared_ptr<State> state_;
};

// The app's clock fixed at a known time, the monotonic clock under the test's hand too, and the
// app-wide idle detector waiting on a ManualIdleTimer.
class ManualIdleTime {
public:
    ManualIdleTime()
        : clock_(std::make_shared<FixedClock>(DateTime::fromParts(2024, 3, 5, 8, 0))) {
        setClock(clock_);
        setMonotonicClock([elapsed = elapsedUs_] { return std::chrono::microseconds(*elapsed); });
        IdleDetector::resetInstanceForTesting(std::make_unique<ManualIdleTimer>(state_));
    }
    ~ManualIdleTime() {
        IdleDetector::resetInstanceForTesting();
        setMonotonicClock(nullptr);
        setClock(nullptr);
    }
    ManualIdleTime(const ManualIdleTime&) = delete;
    ManualIdleTime& operator=(const ManualIdleTime&) = delete;

    // Moves the clock and ends every wait whose deadline it passes.
    void advance(std::chrono::milliseconds by) {
        clock_->advance(by.count() * 1000);
        *elapsedUs_ += by.count() * 1000;
        const qint64 now = *elapsedUs_;
        while (state_->deadlineUs && now >= *state_->deadlineUs) {
            state_->deadlineUs.reset();
            const auto fire = state_->onTimeout;
            fire();
        }
    }
    bool isWaiting() const { return state_->deadlineUs.has_value(); }
    // Sets the wall clock as a person or the time service would; monotonic time does not move.
    void shiftWallClock(std::chrono::milliseconds by) { clock_->advance(by.count() * 1000); }

private:
    std::shared_ptr<FixedClock> clock_;
    std::shared_ptr<qint64> elapsedUs_ = std::make_shared<qint64>(0);
    std::shared_ptr<ManualIdleTimer::State> state_ = std::make_shared<ManualIdleTimer::State>();
};

} // namespace qv::test
