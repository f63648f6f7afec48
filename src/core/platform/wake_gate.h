#pragma once

#include <QCoreApplication>
#include <QMetaObject>

#include <coroutine>
#include <memory>
#include <utility>

namespace qv {

// One coroutine waits until someone opens the gate, once. The waiter resumes from the event loop,
// never inside open(): the opener may be a signal of an object the waiter is about to delete. Held
// by shared_ptr so a late open finds it alive; the awaiter is trivially destructible, as g++ 12 needs.
class WakeGate : public std::enable_shared_from_this<WakeGate> {
public:
    static std::shared_ptr<WakeGate> make() { return std::shared_ptr<WakeGate>(new WakeGate); }

    void open() {
        if (opened_) {
            return;
        }
        opened_ = true;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self = shared_from_this()] {
                self->fired_ = true;
                if (auto h = std::exchange(self->waiter_, {})) {
                    h.resume();
                }
            },
            Qt::QueuedConnection);
    }
    bool isOpen() const { return opened_; }

    struct Awaiter {
        WakeGate* gate;
        bool await_ready() const noexcept { return gate->fired_; }
        void await_suspend(std::coroutine_handle<> h) noexcept { gate->waiter_ = h; }
        void await_resume() const noexcept {}
    };
    Awaiter wait() noexcept { return Awaiter{this}; }

private:
    WakeGate() = default;
    bool opened_ = false;
    bool fired_ = false;
    std::coroutine_handle<> waiter_;
};

} // namespace qv
