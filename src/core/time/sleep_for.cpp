#include "core/time/sleep_for.h"

#include "core/time/timer.h"

#include <coroutine>
#include <memory>

namespace qv {
namespace {

// Trivially destructible, so it keeps clear of g++ 12's faults with temporaries in co_await.
struct TimeoutAwaiter {
    Timer* timer;
    std::chrono::milliseconds interval;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> waiting) const {
        timer->start(interval, [waiting] { waiting.resume(); });
    }
    void await_resume() const noexcept {}
};

} // namespace

QCoro::Task<> sleepFor(std::chrono::milliseconds interval) {
    const std::unique_ptr<Timer> timer = makeTimer();
    co_await TimeoutAwaiter{timer.get(), interval};
}

} // namespace qv
