#pragma once

#include "core/state/async_value.h"
#include "core/state/generation.h"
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
        const Generation::Ticket run = runs_.next();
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
                if (!runs_.started()) { // an operation may have started the first load itself
                    refresh();
                }
            },
            Qt::QueuedConnection);
    }

    virtual QCoro::Task<T> build() = 0;

    void setState(AsyncValue<T> value) {
        state_ = std::move(value);
        emit changed();
    }
    // For operations of the subclass that load the state themselves: each takes a ticket, which makes
    // every earlier run stale (the first load too, which is then never sent when it has not begun),
    // and sets the state only while its ticket is the latest.
    Generation::Ticket beginRun() { return runs_.next(); }
    bool isLatestRun(Generation::Ticket run) const { return runs_.isLatest(run); }

private:
    QCoro::Task<> runBuild(Generation::Ticket run) {
        QPointer<AsyncNotifier> self(this);
        std::exception_ptr error;
        std::optional<T> result;
        try {
            result = co_await build();
        } catch (...) {
            error = std::current_exception();
        }
        if (!self || !runs_.isLatest(run)) {
            co_return;
        }
        setState(error ? state_.toError(error) : AsyncValue<T>::data(std::move(*result)));
    }

    AsyncValue<T> state_;
    Generation runs_;
};

} // namespace qv
