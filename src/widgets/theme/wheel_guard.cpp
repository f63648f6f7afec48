#include "widgets/theme/wheel_guard.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QWheelEvent>

namespace qv {

namespace {

// The drop-down or spin box a widget is or belongs to (an editable drop-down's or a spin box's field).
QWidget* valueControlOf(QObject* object) {
    auto* start = qobject_cast<QWidget*>(object);
    QWidget* widget = start;
    for (int depth = 0; widget && depth < 2; ++depth, widget = widget->parentWidget()) {
        // An open drop-down's list is a window of its own and scrolls as usual.
        if ((qobject_cast<QComboBox*>(widget) || qobject_cast<QAbstractSpinBox*>(widget)) &&
            widget->window() == start->window()) {
            return widget;
        }
    }
    return nullptr;
}

// Offers the wheel to the control's ancestors, nearest first, until one takes it: what Qt does for
// a wheel nobody took, done here so it also happens for an event sent by the program.
void passToAncestors(QWidget* control, const QWheelEvent& wheel, const QPointF& controlPos) {
    for (QWidget* target = control->parentWidget(); target; target = target->parentWidget()) {
        const QPointF pos = control->mapTo(target, controlPos);
        QWheelEvent copy(pos, wheel.globalPosition(), wheel.pixelDelta(), wheel.angleDelta(), wheel.buttons(),
                         wheel.modifiers(), wheel.phase(), wheel.inverted(), wheel.source(), wheel.pointingDevice());
        copy.ignore();
        QCoreApplication::sendEvent(target, &copy);
        if (copy.isAccepted() || target->isWindow() || target->testAttribute(Qt::WA_NoMousePropagation)) {
            return;
        }
    }
}

} // namespace

void WheelGuard::install(QApplication& app) {
    if (!app.findChild<WheelGuard*>(QString(), Qt::FindDirectChildrenOnly)) {
        app.installEventFilter(new WheelGuard(&app));
    }
}

bool WheelGuard::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::Wheel && type != QEvent::Polish) {
        return false;
    }
    QWidget* control = valueControlOf(watched);
    if (!control) {
        return false;
    }
    if (type == QEvent::Polish) {
        // The wheel would focus it first and then change it.
        if (control == watched && control->focusPolicy() == Qt::WheelFocus) {
            control->setFocusPolicy(Qt::StrongFocus);
        }
        return false;
    }
    if (control->hasFocus()) {
        return false;
    }
    auto* wheel = static_cast<QWheelEvent*>(event);
    const QPointF controlPos = static_cast<QWidget*>(watched)->mapTo(control, wheel->position());
    passToAncestors(control, *wheel, controlPos);
    wheel->accept();
    return true;
}

} // namespace qv
