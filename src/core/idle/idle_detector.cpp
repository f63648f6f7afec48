/*
 * Watches the application's events and calls back once when no user activity came for the whole
 * time-out. Activity only notes the time in lastActivityUs_; the timer, when it fires, works out
 * what is left and either waits again or reports idleness. paused_ makes events count for nothing,
 * while counting_ tells whether a wait is pending. initialize() must come first, as it installs
 * the event filter and sets the callback.
 */
#include "core/idle/idle_detector.h"

#include "core/time/monotonic_clock.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <algorithm>

namespace qv {

namespace {

// The application object owns the detector and may delete it; the QPointer then turns null, so no
// dangling pointer stays behind.
QPointer<IdleDetector>& detectorSlot() {
    static QPointer<IdleDetector> detector;
    return detector;
}

} // namespace

IdleDetector& IdleDetector::instance() {
    QPointer<IdleDetector>& detector = detectorSlot();
    if (!detector) {
        detector = new IdleDetector(QCoreApplication::instance());
    }
    return *detector;
}

void IdleDetector::resetInstanceForTesting() {
    delete detectorSlot().data();
}

IdleDetector::IdleDetector(QObject* parent)
    : QObject(parent)
    , timer_(makeTimer()) {}

IdleDetector::~IdleDetector() {
    timer_->stop();
}

void IdleDetector::initialize(Callback onIdle, std::chrono::milliseconds timeout) {
    // The filter is installed at the first call only. pause() leaves it in place and relies on the
    // flag.
    if (!initialized_) {
        if (QCoreApplication* app = QCoreApplication::instance()) {
            app->installEventFilter(this);
        }
    }
    onIdle_ = std::move(onIdle);
    // A negative time-out becomes zero, which does not switch detection off: the callback then
    // comes as soon as the timer fires.
    timeout_ = std::max(timeout, std::chrono::milliseconds(0));
    initialized_ = true;
    paused_ = false;
    restartCount();
}

void IdleDetector::pause() {
    paused_ = true;
    counting_ = false;
    timer_->stop();
}

void IdleDetector::resume() {
    if (!initialized_ || !paused_) {
        return;
    }
    paused_ = false;
    restartCount();
}

// Pausing does not freeze this value: lastActivityUs_ stands still while the clock runs on, until
// resume() starts the full time-out again.
std::chrono::milliseconds IdleDetector::remainingTime() const {
    if (!initialized_ || timeout_.count() == 0) {
        return std::chrono::milliseconds(0);
    }
    const qint64 leftUs = timeout_.count() * 1000 - elapsedMicroseconds();
    return std::chrono::milliseconds(std::max<qint64>(leftUs, 0) / 1000);
}

bool IdleDetector::eventFilter(QObject* watched, QEvent* event) {
    if (initialized_ && !paused_ && isUserActivity(event)) {
        if (counting_) {
            // The pending wait finds the new time when it ends; no timer restart per mouse move.
            lastActivityUs_ = monotonicNow().count();
        } else {
            // The idle callback has already run and no timer is pending, so this first activity
            // starts a new wait.
            restartCount();
        }
    }
    // The event is only observed and still reaches its receiver.
    return QObject::eventFilter(watched, event);
}

bool IdleDetector::isUserActivity(const QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ApplicationActivate:
        return true;
    case QEvent::ApplicationStateChange:
        // Sent once the new state is set, so the application can be asked.
        return QGuiApplication::applicationState() == Qt::ApplicationActive;
    default:
        return false;
    }
}

void IdleDetector::restartCount() {
    lastActivityUs_ = monotonicNow().count();
    counting_ = true;
    timer_->start(timeout_, [this] { onTimer(); });
}

void IdleDetector::onTimer() {
    if (!counting_) {
        return;
    }
    // With a time-out of 5000 ms and the last activity 3000 ms into the wait, the timer fires at
    // 5000 with 2000 ms elapsed, so it waits another 3000.
    const qint64 leftUs = timeout_.count() * 1000 - elapsedMicroseconds();
    if (leftUs > 0) {
        // Rounded up to whole milliseconds: 400 microseconds left give 1 ms, where rounding down
        // would give 0 and fire again too early.
        timer_->start(std::chrono::milliseconds((leftUs + 999) / 1000), [this] { onTimer(); });
        return;
    }
    // Cleared before the callback runs, because an initialize() in there sets it again and that
    // new count must stand.
    counting_ = false;
    const Callback callback = onIdle_; // the callback may initialize the detector again
    if (callback) {
        callback();
    }
}

qint64 IdleDetector::elapsedMicroseconds() const {
    return monotonicNow().count() - lastActivityUs_;
}

} // namespace qv
