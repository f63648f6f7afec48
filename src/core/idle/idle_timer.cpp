/*
 * Implements the idle timer interface on a single-shot QTimer that runs the callback given last.
 */
#include "core/idle/idle_timer.h"

#include <QTimer>

namespace qv {

namespace {

class QtIdleTimer : public IdleTimer {
public:
    QtIdleTimer() {
        timer_.setSingleShot(true);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (onTimeout_) {
                onTimeout_();
            }
        });
    }
    void start(std::chrono::milliseconds interval, std::function<void()> onTimeout) override {
        // The constructor's connection looks onTimeout_ up when the timer fires, so storing the
        // new callback suffices; starting a running QTimer begins its wait anew.
        onTimeout_ = std::move(onTimeout);
        timer_.start(interval);
    }
    void stop() override { timer_.stop(); }

private:
    QTimer timer_;
    std::function<void()> onTimeout_;
};

} // namespace

std::unique_ptr<IdleTimer> makeQtIdleTimer() {
    return std::make_unique<QtIdleTimer>();
}

} // namespace qv
