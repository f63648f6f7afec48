#pragma once

#include <QCoroTask>
#include <QString>

#include <exception>
#include <functional>

namespace qv {

// Receives every exception that escapes a spawned task. Until the application log is up the
// default handler prints to stderr; the log then installs one that writes a "Zone" entry.
using UncaughtErrorHandler = std::function<void(const QString& message, const QString& details)>;

void setUncaughtErrorHandler(UncaughtErrorHandler handler);
void reportUncaughtError(std::exception_ptr error);

// The message and details of an exception as the handler receives them.
QString describeError(std::exception_ptr error, QString* details = nullptr);

namespace detail {
template <typename T>
QCoro::Task<> guarded(QCoro::Task<T> task) {
    try {
        co_await std::move(task);
    } catch (...) {
        reportUncaughtError(std::current_exception());
    }
}
} // namespace detail

// Starts a task without awaiting it. Whatever it throws goes to the uncaught-error handler, never
// into the event loop.
template <typename T>
void spawn(QCoro::Task<T> task) {
    detail::guarded<T>(std::move(task));
}

} // namespace qv
