#pragma once

#include <chrono>
#include <functional>
#include <memory>

namespace qv {

// A single-shot timer. Every wait whose length the behaviour fixes (a debounce, a notice's showing,
// a time-out, a reconnect wait, a countdown's tick) is one of these, made by makeTimer(), so a test
// installs a source whose time it moves by hand and checks both sides of each moment.
class Timer {
public:
    virtual ~Timer() = default;
    // Calls `onTimeout` once, `interval` from now; replaces any pending wait.
    virtual void start(std::chrono::milliseconds interval, std::function<void()> onTimeout) = 0;
    // The pending wait ends without a call. A timer destroyed never calls.
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
};

using TimerFactory = std::function<std::unique_ptr<Timer>()>;

// A timer of the process's source: a precise QTimer on the calling thread unless a test installed
// its own.
std::unique_ptr<Timer> makeTimer();
// Installs the source of every timer made from now on; nullptr restores QTimers.
void setTimerFactory(TimerFactory factory);

// A timer with one callback, restarted with whatever interval the moment needs.
class CallbackTimer {
public:
    explicit CallbackTimer(std::function<void()> onTimeout)
        : timer_(makeTimer())
        , onTimeout_(std::move(onTimeout)) {}

    void start(std::chrono::milliseconds interval) { timer_->start(interval, onTimeout_); }
    void stop() { timer_->stop(); }
    bool isActive() const { return timer_->isActive(); }

private:
    std::unique_ptr<Timer> timer_;
    std::function<void()> onTimeout_;
};

} // namespace qv
