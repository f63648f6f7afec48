#pragma once

#include "core/json/json.h"

#include <QString>
#include <coroutine>
#include <memory>
#include <optional>

namespace qv {

// The outcome of one thing a hub connection was asked to do (a start, an invocation), awaited by the
// coroutine that asked. The waiter is resumed on a later event-loop turn, never from inside the
// connection's own signal handling, so it may do anything with the connection (even end it).
class PendingHubCall : public std::enable_shared_from_this<PendingHubCall> {
public:
    // Trivially destructible on purpose: it lives inside the co_await expression.
    struct Awaiter {
        PendingHubCall* call;
        bool await_ready() const noexcept { return call->done_; }
        void await_suspend(std::coroutine_handle<> waiter) noexcept { call->waiter_ = waiter; }
        void await_resume() const noexcept {}
    };

    Awaiter wait() { return Awaiter{this}; }
    bool done() const { return done_; }

    // The first outcome counts; later ones are ignored.
    void succeed(ordered_json result = nullptr);
    void fail(const QString& error);

    // The result, or HubError with the failure.
    ordered_json takeResult();

private:
    void finish();

    bool done_ = false;
    ordered_json result_;
    std::optional<QString> error_;
    std::coroutine_handle<> waiter_;
};

} // namespace qv
