#pragma once

#include <coroutine>
#include <optional>
#include <utility>

namespace qv {

// A result that one coroutine awaits and a widget supplies later, exactly once; nothing (nullopt)
// when the widget goes without an answer. Awaiting it needs no event loop of its own. The awaiter
// is trivially destructible: g++ 12 mishandles awaiter temporaries that are not.
template <typename T> class PendingResult {
public:
    struct Awaiter {
        PendingResult* self;
        bool await_ready() const noexcept { return self->done_; }
        void await_suspend(std::coroutine_handle<> h) noexcept { self->waiter_ = h; }
        std::optional<T> await_resume() const { return self->value_; }
    };

    // The awaiting coroutine resumes inside this call.
    void complete(std::optional<T> value) {
        if (done_) {
            return;
        }
        done_ = true;
        value_ = std::move(value);
        if (auto h = std::exchange(waiter_, {})) {
            h.resume();
        }
    }
    bool isDone() const { return done_; }
    Awaiter wait() noexcept { return Awaiter{this}; }

private:
    bool done_ = false;
    std::optional<T> value_;
    std::coroutine_handle<> waiter_;
};

} // namespace qv
