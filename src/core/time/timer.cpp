/*
 * Makes timers from an installed factory or, when the slot is empty, from a QTimer wrapper whose
 * single timeout connection runs whichever callback the latest start stored.
 */
#include "core/time/timer.h"

#include <QTimer>

namespace qv {

namespace {

class QtTimer : public Timer {
public:
    QtTimer() {
        timer_.setSingleShot(true);
        timer_.setTimerType(Qt::PreciseTimer); // a coarse timer may fire 5 % early
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (onTimeout_) {
                // Running the copy keeps the callable alive while a nested start() overwrites
                // onTimeout_.
                const auto fire = onTimeout_; // the callback may start the timer again
                fire();
            }
        });
    }
    void start(std::chrono::milliseconds interval, std::function<void()> onTimeout) override {
        onTimeout_ = std::move(onTimeout);
        timer_.start(interval);
    }
    // The callback and its captures stay stored after a stop, until the next start or the
    // destruction.
    void stop() override { timer_.stop(); }
    bool isActive() const override { return timer_.isActive(); }

private:
    QTimer timer_;
    std::function<void()> onTimeout_;
};

TimerFactory& factorySlot() {
    static TimerFactory factory;
    return factory;
}

} // namespace

std::unique_ptr<Timer> makeTimer() {
    if (const TimerFactory& factory = factorySlot()) {
        return factory();
    }
    return std::make_unique<QtTimer>();
}

void setTimerFactory(TimerFactory factory) {
    factorySlot() = std::move(factory);
}

} // namespace qv
