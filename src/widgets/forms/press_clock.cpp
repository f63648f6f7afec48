#include "widgets/forms/press_clock.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QInputEvent>
#include <QPointer>
#include <QStyleHints>
#include <QWidget>
#include <optional>
#include <utility>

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

qint64 doubleClickInterval() {
    return QGuiApplication::styleHints()->mouseDoubleClickInterval();
}

// Where on the screen the press is made, and how far from it another press of its double click may be.
std::pair<QPointF, int> placeOf(QInputEvent* input) {
    if (input->type() == QEvent::TouchBegin) {
        const auto* touch = static_cast<QTouchEvent*>(input);
        return {touch->points().isEmpty() ? QPointF() : touch->points().first().globalPosition(),
                QGuiApplication::styleHints()->touchDoubleTapDistance()};
    }
    return {static_cast<QMouseEvent*>(input)->globalPosition(),
            QGuiApplication::styleHints()->mouseDoubleClickDistance()};
}

// The last mouse or touch press that reached a widget.
struct LastPress {
    QPointer<QWidget> widget;
    Qt::MouseButton button = Qt::NoButton;
    QPointF place; // on the screen
    qint64 time = 0;
    quint64 stamp = 0;
    quint64 gesture = 0;
};

// Keeps the time and gesture of the press being handled.
class PressWatcher : public QObject {
public:
    std::optional<qint64> current;
    std::optional<quint64> gesture;
    // The last moment the loop waited for input: a press made before it was handed over then.
    std::optional<qint64> lastWait;

    void forget() {
        current.reset();
        gesture.reset();
        lastWait.reset();
        last_.reset();
        swallowing_ = false;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (isPress(event->type())) {
            auto* input = static_cast<QInputEvent*>(event);
            current = madeAt(input->timestamp());
            if (auto* widget = qobject_cast<QWidget*>(watched)) {
                return judgeGesture(widget, input);
            }
        } else if (isLaterTurn(event->type())) {
            current.reset();
            gesture.reset();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    qint64 madeAt(quint64 stamp) const {
        const qint64 now = PressClock::now();
        const auto waited = qint64(quint32(quint64(now) - stamp));
        const bool plausible = waited <= PressClock::kLongestWait && (!lastWait || now - waited >= *lastWait);
        return plausible ? now - waited : now;
    }

    // True when the press is swallowed: a later press of a gesture whose first press closed its widget.
    bool judgeGesture(QWidget* widget, QInputEvent* input) {
        switch (input->type()) {
        case QEvent::MouseButtonDblClick:
            // The window hands a widget the second press of a double click as this alone.
            if (!last_ || last_->stamp != input->timestamp()) {
                return judgePress(widget, input);
            }
            [[fallthrough]];
        case QEvent::MouseButtonRelease:
        case QEvent::TouchEnd: {
            const bool swallowed = swallowing_;
            if (input->type() != QEvent::MouseButtonDblClick) {
                swallowing_ = false;
            }
            gesture = last_ ? std::optional(last_->gesture) : std::nullopt;
            return swallowed;
        }
        case QEvent::MouseButtonPress:
        case QEvent::TouchBegin:
            return judgePress(widget, input);
        default: // keys are no gesture
            gesture.reset();
            return false;
        }
    }

    bool judgePress(QWidget* widget, QInputEvent* input) {
        const Qt::MouseButton button =
            input->type() == QEvent::TouchBegin ? Qt::NoButton : static_cast<QMouseEvent*>(input)->button();
        const quint64 stamp = input->timestamp();
        if (last_ && last_->widget && last_->stamp == stamp && last_->time == *current &&
            last_->button == button && widget->isAncestorOf(last_->widget)) {
            return false; // the same press, passed on to a parent
        }
        // An unstamped press (sent by the program itself) starts a gesture of its own. As for a
        // double click, the presses of a gesture are made near each other, and the stamps tell how
        // far apart the platform made them, whatever their base and however the window handed them
        // over. Presses timed further apart than one may wait are apart all the same.
        const auto [place, reach] = placeOf(input);
        const bool sameGesture =
            stamp != 0 && last_ && last_->stamp != 0 && last_->button == button &&
            (place - last_->place).manhattanLength() <= reach &&
            qint64(quint32(stamp - last_->stamp)) < doubleClickInterval() &&
            qAbs(*current - last_->time) < doubleClickInterval() + PressClock::kLongestWait;
        if (sameGesture && last_->widget != widget && (!last_->widget || !last_->widget->isVisible())) {
            last_->place = place;
            last_->time = *current;
            last_->stamp = stamp;
            gesture = last_->gesture;
            swallowing_ = true;
            return true;
        }
        swallowing_ = false;
        const quint64 id = sameGesture && last_->widget == widget ? last_->gesture : nextGesture_++;
        last_ = LastPress{widget, button, place, *current, stamp, id};
        gesture = id;
        return false;
    }

    std::optional<LastPress> last_;
    bool swallowing_ = false; // the release and double click of a swallowed press
    quint64 nextGesture_ = 1;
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
    QObject::connect(QAbstractEventDispatcher::instance(QCoreApplication::instance()->thread()),
                     &QAbstractEventDispatcher::aboutToBlock, w, [w] { w->lastWait = PressClock::now(); });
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

std::optional<quint64> PressClock::currentGesture() {
    const PressWatcher* w = watcher();
    return w ? w->gesture : std::nullopt;
}

qint64 PressClock::currentPressTime() {
    const PressWatcher* w = watcher();
    return w && w->current ? *w->current : now();
}

void PressClock::setNowForTesting(std::function<qint64()> now) {
    testClock() = std::move(now);
    if (PressWatcher* w = watcher()) {
        w->forget();
    }
}

} // namespace qv
