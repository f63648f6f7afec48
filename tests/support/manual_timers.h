#pragma once

#include "core/time/timer.h"

#include <QtGlobal>
#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace qv::test {

// Single-shot timers on a clock under the test's hand: advance() moves the time and fires every timer
// whose deadline it passes, earliest first, each at its own moment. A timer that is destroyed or
// stopped never fires.
class ManualTimers {
public:
    std::unique_ptr<Timer> make() { return std::make_unique<ManualTimer>(clock_); }

    void advance(std::chrono::milliseconds by) {
        const qint64 until = clock_->now + by.count();
        for (;;) {
            ManualTimer* next = nullptr;
            for (ManualTimer* timer : clock_->timers) {
                if (timer->deadline >= 0 && timer->deadline <= until &&
                    (!next || timer->deadline < next->deadline)) {
                    next = timer;
                }
            }
            if (!next) {
                break;
            }
            clock_->now = next->deadline;
            next->deadline = -1;
            const auto fire = next->onTimeout; // the callback may end the timer
            fire();
        }
        clock_->now = until;
    }
    // The time left until the earliest waiting timer fires, or -1 when none waits.
    qint64 untilNext() const {
        qint64 next = -1;
        for (const ManualTimer* timer : clock_->timers) {
            if (timer->deadline >= 0 && (next < 0 || timer->deadline < next)) {
                next = timer->deadline;
            }
        }
        return next < 0 ? -1 : next - clock_->now;
    }
    // Milliseconds moved since the start.
    qint64 now() const { return clock_->now; }
    // Timers waiting now.
    int running() const {
        return static_cast<int>(std::count_if(clock_->timers.begin(), clock_->timers.end(),
                                              [](const ManualTimer* timer) { return timer->deadline >= 0; }));
    }
    int alive() const { return static_cast<int>(clock_->timers.size()); }

private:
    struct ManualTimer;
    struct Clock {
        qint64 now = 0;
        std::vector<ManualTimer*> timers;
    };
    struct ManualTimer : Timer {
        explicit ManualTimer(std::shared_ptr<Clock> c)
            : clock(std::move(c)) {
            clock->timers.push_back(this);
        }
        ~ManualTimer() override { std::erase(clock->timers, this); }
        void start(std::chrono::milliseconds interval, std::function<void()> fire) override {
            deadline = clock->now + interval.count();
            onTimeout = std::move(fire);
        }
        void stop() override { deadline = -1; }
        bool isActive() const override { return deadline >= 0; }

        std::shared_ptr<Clock> clock;
        qint64 deadline = -1;
        std::function<void()> onTimeout;
    };

    std::shared_ptr<Clock> clock_ = std::make_shared<Clock>();
};

} // namespace qv::test
