#pragma once

#include <chrono>
#include <functional>
#include <memory>

namespace qv {

// The single-shot timer the idle detector waits on. Tests put in one they fire by hand.
class IdleTimer {
public:
    virtual ~IdleTimer() = default;
    // Replaces any pending wait.
    virtual void start(std::chrono::milliseconds interval, std::function<void()> onTimeout) = 0;
    virtual void stop() = 0;
};

// The timer of the running application, a QTimer on the UI thread.
std::unique_ptr<IdleTimer> makeQtIdleTimer();

} // namespace qv
