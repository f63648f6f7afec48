#pragma once

#include <QCoroTask>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>

namespace qv::test {

struct TaskTimeout : std::runtime_error {
    TaskTimeout() : std::runtime_error("task did not finish before its time-out") {}
};

namespace detail {
template <typename T>
struct TaskOutcome {
    bool done = false;
    std::exception_ptr error;
    std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> value;
    QPointer<QEventLoop> loop;
};

// The outcome is shared, so a task that outlives a timed-out wait still writes somewhere valid.
template <typename T>
QCoro::Task<> driveTask(QCoro::Task<T> task, std::shared_ptr<TaskOutcome<T>> out) {
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(task);
            out->value = true;
        } else {
            out->value = co_await std::move(task);
        }
    } catch (...) {
        out->error = std::current_exception();
    }
    out->done = true;
    if (out->loop) {
        out->loop->quit();
    }
}
} // namespace detail

// Runs the event loop until the task finishes and returns its value (or rethrows its exception).
// Throws TaskTimeout when it takes longer than the time-out.
template <typename T>
T runTask(QCoro::Task<T> task, std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
    auto out = std::make_shared<detail::TaskOutcome<T>>();
    QEventLoop loop;
    out->loop = &loop;
    detail::driveTask<T>(std::move(task), out);
    if (!out->done) {
        QTimer::singleShot(timeout, &loop, [&loop] { loop.exit(1); });
        loop.exec();
    }
    out->loop = nullptr;
    if (!out->done) {
        throw TaskTimeout();
    }
    if (out->error) {
        std::rethrow_exception(out->error);
    }
    if constexpr (!std::is_void_v<T>) {
        return std::move(*out->value);
    }
}

// A task started now that runs on while the test goes on (driving a clock, say); result() gives its
// value, or rethrows its exception, once done().
template <typename T>
class StartedTask {
public:
    explicit StartedTask(QCoro::Task<T> task)
        : out_(std::make_shared<detail::TaskOutcome<T>>()) {
        detail::driveTask<T>(std::move(task), out_);
    }

    bool done() const { return out_->done; }
    T result() {
        if (!out_->done) {
            throw TaskTimeout();
        }
        if (out_->error) {
            std::rethrow_exception(out_->error);
        }
        if constexpr (!std::is_void_v<T>) {
            return std::move(*out_->value);
        }
    }

private:
    std::shared_ptr<detail::TaskOutcome<T>> out_;
};

// Spins the event loop until the condition holds or the time-out passes; returns the condition.
template <typename Pred>
bool waitUntil(Pred pred, std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.start(timeout);
    while (!pred() && deadline.isActive()) {
        loop.processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    }
    return pred();
}

} // namespace qv::test
