#pragma once

#include "core/time/monotonic_clock.h"
#include "core/time/timer.h"
#include "support/manual_timers.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace qv::test {

// The process's timers and its monotonic clock under the test's hand for as long as it lives: every
// timer made meanwhile (makeTimer) waits on it, and advance() moves the time, firing each due timer at
// its own moment with the clock standing there. Timers made before it keep their own time. Timers made
// on it that outlive it go on in real time, each with the wait it had left, so a test that stops
// early leaves nothing waiting for ever (a hold, a pause, a sleeping task) for the tests after it.
class DrivenClock {
public:
    DrivenClock()
        : hand_(std::make_shared<Hand>()) {
        setTimerFactory([hand = hand_] { return std::make_unique<HeldTimer>(hand); });
        setMonotonicClock(
            [hand = hand_] { return std::chrono::microseconds(kStartUs + hand->timers.now() * 1000); });
    }
    ~DrivenClock() {
        setMonotonicClock(nullptr);
        setTimerFactory(nullptr);
        hand_->letGo();
    }
    DrivenClock(const DrivenClock&) = delete;
    DrivenClock& operator=(const DrivenClock&) = delete;

    void advance(std::chrono::milliseconds by) { hand_->timers.advance(by); }
    // Timers waiting now.
    int running() const { return hand_->timers.running(); }
    // Timers made on it that still exist, waiting or not.
    int alive() const { return hand_->timers.alive(); }
    // Milliseconds until the earliest waiting timer fires, -1 when none waits.
    qint64 untilNext() const { return hand_->timers.untilNext(); }

private:
    // Far from zero, as the real clock is, so nothing takes a zero for "never".
    static constexpr qint64 kStartUs = qint64(1'000'000) * 1'000'000;

    class HeldTimer;
    struct Hand {
        ManualTimers timers;
        std::vector<HeldTimer*> held; // those still on the driven clock

        void letGo() {
            for (HeldTimer* timer : std::vector<HeldTimer*>(held)) {
                timer->goOnInRealTime();
            }
        }
    };

    // A timer on the driven clock while the test holds it, then one of the process's own source.
    class HeldTimer : public Timer {
    public:
        explicit HeldTimer(std::shared_ptr<Hand> hand)
            : hand_(std::move(hand))
            , driven_(hand_->timers.make()) {
            hand_->held.push_back(this);
        }
        ~HeldTimer() override { std::erase(hand_->held, this); }

        void start(std::chrono::milliseconds interval, std::function<void()> onTimeout) override {
            if (real_) {
                real_->start(interval, std::move(onTimeout));
                return;
            }
            deadline_ = hand_->timers.now() + interval.count();
            onTimeout_ = std::move(onTimeout);
            driven_->start(interval, onTimeout_);
        }
        void stop() override { real_ ? real_->stop() : driven_->stop(); }
        bool isActive() const override { return real_ ? real_->isActive() : driven_->isActive(); }

        void goOnInRealTime() {
            real_ = makeTimer();
            if (driven_->isActive()) {
                driven_->stop();
                const qint64 left = std::max<qint64>(deadline_ - hand_->timers.now(), 0);
                real_->start(std::chrono::milliseconds(left), std::move(onTimeout_));
            }
            std::erase(hand_->held, this);
        }

    private:
        std::shared_ptr<Hand> hand_;
        std::unique_ptr<Timer> driven_;
        std::unique_ptr<Timer> real_;
        qint64 deadline_ = 0;
        std::function<void()> onTimeout_;
    };

    std::shared_ptr<Hand> hand_;
};

} // namespace qv::test
