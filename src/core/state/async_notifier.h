#pragma once

#include "core/state/async_value.h"
#include "core/state/notifier_base.h"

#include <QCoroTask>
#include <QMetaObject>
#include <QPointer>
#include <exception>
#include <optional>
#include <utility>

namespace qv {

// A notifier whose state is loaded by build(). build() starts on the first event-loop turn after
// construction (a constructor cannot call the subclass's override) and again on every refresh().
// Each run carries a generation number: only the latest run may set the state, so a slow old load
// never overwrites a newer one. build() follows the usual rule: after each co_await it checks that
// the notifier still exists before it touches a member.
template <typename T> class AsyncNotifier : public NotifierBase {
public:
    const AsyncValue<T>& state() const { return state_; }

    // Runs build() again; the current value stays readable meanwhile.
    void refresh() {
        const quint64 run = ++generation_;
        QPointer<AsyncNotifier> self(this);
        setState(state_.toLoading());
        if (self) {
            runBuild(run);
        }
    }

protected:
    AsyncNotifier() {
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (generation_ == 0) {
                    refresh();
                }
            },
            Qt::QueuedConnection);
    }

    virtual QCoro::Task<T> build() = 0;

    // For operations of the subclass. They tag their own requests with generation() and drop replies
    // that arrive after a newer build started.
    void setState(AsyncValue<T> value) {
        state_ = std::move(value);
        emit changed();
    }
    quint64 generation() const { return generation_; }

private:
    QCoro::Task<> runBuild(quint64 run) {
        QPointer<AsyncNotifier> self(this);
        std::exception_ptr error;
        std::optional<T> result;
        try {
            result = co_await build();
        } catch (...) {
            error = std::current_exception();
        }
        if (!self || run != generation_) {
            co_return;
        }
        setState(error ? state_.toError(error) : AsyncValue<T>::data(std::move(*result)));
    }

    AsyncValue<T> state_;
    quint64 generation_ = 0;
};

} // namespace qv
