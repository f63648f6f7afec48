/*
 * Records the first outcome of a call and wakes the coroutine waiting for it through the
 * application's event queue.
 */
#include "core/hub/pending_hub_call.h"

#include "core/hub/hub_error.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace qv {

void PendingHubCall::succeed(ordered_json result) {
    if (done_) {
        return;
    }
    result_ = std::move(result);
    finish();
}

void PendingHubCall::fail(const QString& error) {
    if (done_) {
        return;
    }
    error_ = error;
    finish();
}

ordered_json PendingHubCall::takeResult() {
    if (error_) {
        throw HubError(*error_);
    }
    // Moves the result out, so it can be taken only once.
    return std::move(result_);
}

void PendingHubCall::finish() {
    done_ = true;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [self = shared_from_this()] {
            // The handle is cleared before resuming, so it cannot be resumed twice. It is empty
            // when nobody was waiting; a later co_await sees done_ and does not suspend.
            if (auto waiter = std::exchange(self->waiter_, {})) {
                waiter.resume();
            }
        },
        Qt::QueuedConnection);
}

} // namespace qv
