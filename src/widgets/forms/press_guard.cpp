#include "widgets/forms/press_guard.h"

#include "widgets/forms/press_clock.h"

namespace qv {

PressGuard::PressGuard(QObject* owner)
    : owner_(owner) {
    PressClock::install();
}

bool PressGuard::tryBegin() {
    const std::optional<quint64> gesture = PressClock::currentGesture();
    if (busy_ || (gesture && gesture == startedBy_) ||
        (failureShownAt_ && PressClock::currentPressTime() < *failureShownAt_)) {
        return false;
    }
    busy_ = true;
    startedBy_ = gesture;
    return true;
}

void PressGuard::failed(std::function<void()> then) {
    if (!owner_) {
        busy_ = false;
        return;
    }
    // Two turns first: the posted events, then the input the window system delivered meanwhile,
    // which each turn hands over after the posted ones. A press handed over later still counts
    // from the moment it was made.
    QMetaObject::invokeMethod(
        owner_,
        [this, then = std::move(then)]() mutable {
            QMetaObject::invokeMethod(
                owner_,
                [this, then = std::move(then)] {
                    const QPointer<QObject> owner = owner_;
                    if (then) {
                        then();
                    }
                    if (owner) { // the guard goes with its owner
                        failureShownAt_ = PressClock::now();
                        busy_ = false;
                    }
                },
                Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}

} // namespace qv
