#include "widgets/forms/press_clock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QInputEvent>
#include <QPointer>
#include <optional>

namespace qv {

namespace {

std::function<qint64()>& testClock() {
    static std::function<qint64()> clock;
    return clock;
}

bool isPress(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::TouchBegin:
    case QEvent::TouchEnd:
        return true;
    default:
        return false;
    }
}

// What only the loop hands over, on a later turn: once one of these comes, the press before it is
// done. (A repaint sends its update request at once, within the press.)
bool isLaterTurn(QEvent::Type type) {
    switch (type) {
    case QEvent::Timer:
    case QEvent::ZeroTimerEvent:
    case QEvent::MetaCall:
    case QEvent::SockAct:
    case QEvent::SockClose:
    case QEvent::DeferredDelete:
        return true;
    default:
        return false;
    }
}

// Keeps the time of the press being handled, from its stamp where the stamp is of our clock.
class PressWatcher : public QObject {
public:
    std::optional<qint64> current;
    // Whether the platform stamps with our clock, told by the first press seen.
    std::optional<bool> stampsOfOurClock;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (isPress(event->type())) {
            const qint64 now = PressClock::now();
            const auto waited = quint32(quint64(now) - static_cast<QInputEvent*>(event)->timestamp());
            const bool plausible = waited <= PressClock::kLongestWait;
            if (!stampsOfOurClock) {
                stampsOfOurClock = plausible;
            }
            current = *stampsOfOurClock && plausible ? now - waited : now;
        } else if (isLaterTurn(event->type())) {
            current.reset();
        }
        return QObject::eventFilter(watched, event);
    }
};

QPointer<PressWatcher>& watcher() {
    static QPointer<PressWatcher> w;
    return w;
}

} // namespace

void PressClock::install() {
    if (watcher() || !QCoreApplication::instance()) {
        return;
    }
    auto* w = new PressWatcher;
    w->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(w);
    watcher() = w;
}

qint64 PressClock::now() {
    if (testClock()) {
        return testClock()();
    }
    QElapsedTimer clock;
    clock.start();
    return clock.msecsSinceReference();
}

qint64 PressClock::currentPressTime() {
    const PressWatcher* w = watcher();
    return w && w->current ? *w->current : now();
}

void PressClock::setNowForTesting(std::function<qint64()> now) {
    testClock() = std::move(now);
    if (PressWatcher* w = watcher()) {
        w->current.reset();
        w->stampsOfOurClock.reset();
    }
}

} // namespace qv
