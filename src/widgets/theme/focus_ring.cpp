/*
 * Shows keyboard focus by watching the events of the whole application. The event filter remembers
 * whether a key or the mouse was used last, and a focus change that counts as a keyboard one makes
 * the receiving widget the target. One ring widget serves the whole program: it is placed beside
 * the target under the same parent and follows it when it moves, resizes or changes parent. Target
 * and ring are held by QPointer because a page may delete either of them at any time, the ring
 * along with its parent.
 */
#include "widgets/theme/focus_ring.h"

#include "widgets/theme/app_theme.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace qv {

namespace {

constexpr int kGap = 3; // how far the ring stands outside the control

class RingWidget : public QWidget {
public:
    explicit RingWidget(QWidget* parent)
        : QWidget(parent) {
        setObjectName(QStringLiteral("focusRing"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const AppTheme& t = AppTheme::current();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(Qt::NoBrush);
        // A 2-px pen is centred on its path, so an inset of 1 keeps the brand line inside the
        // widget, on pixels 0 to 2. The second path is inset by 2.5 in all, and its 1-px pen fills
        // 2 to 3, so both lines together take up exactly the kGap of 3.
        const QRectF outer = QRectF(rect()).adjusted(1, 1, -1, -1);
        p.setPen(QPen(t.brand, 2));
        p.drawRoundedRect(outer, 8, 8);
        p.setPen(QPen(t.colors.surface, 1));
        p.drawRoundedRect(outer.adjusted(1.5, 1.5, -1.5, -1.5), 6.5, 6.5);
    }
};

// Controls whose own border already shows the focus.
bool showsFocusItself(const QWidget* widget) {
    // The parent checks cover the direct children of a text edit, such as its viewport.
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget) ||
           qobject_cast<const QComboBox*>(widget) || qobject_cast<const QTextEdit*>(widget) ||
           qobject_cast<const QPlainTextEdit*>(widget) ||
           (widget->parentWidget() && (qobject_cast<const QTextEdit*>(widget->parentWidget()) ||
                                       qobject_cast<const QPlainTextEdit*>(widget->parentWidget())));
}

bool byKeyboard(Qt::FocusReason reason) {
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
}

FocusRing* installed = nullptr;

} // namespace

void FocusRing::install(QApplication& app) {
    if (!installed) {
        installed = new FocusRing(&app);
        app.installEventFilter(installed);
    }
}

QWidget* FocusRing::ringedWidget() {
    return installed && installed->ring_ && installed->ring_->isVisible() ? installed->target_.data() : nullptr;
}

bool FocusRing::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
        // Stays set until the next mouse press, so a focus change made by the program after a key
        // still counts as a keyboard one.
        keyboard_ = true;
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        keyboard_ = false;
        hide();
        break;
    case QEvent::FocusIn: {
        auto* widget = qobject_cast<QWidget*>(watched);
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (widget && widget == QApplication::focusWidget() && (byKeyboard(reason) || keyboard_) &&
            !showsFocusItself(widget)) {
            showFor(widget);
        } else if (widget && widget != target_) {
            hide();
        }
        break;
    }
    case QEvent::FocusOut:
        if (watched == target_) {
            hide();
        }
        break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::ParentChange:
        // The ring's own move and resize events pass through here too; comparing with the target
        // keeps place() from calling itself without end.
        if (watched == target_) {
            place();
        }
        break;
    case QEvent::Hide:
        if (watched == target_) {
            hide();
        }
        break;
    default:
        break;
    }
    // The filter only watches; returning false lets each event go on to its receiver.
    return false;
}

void FocusRing::showFor(QWidget* target) {
    target_ = target;
    place();
}

void FocusRing::hide() {
    if (ring_) {
        ring_->hide();
    }
    // Without this, a later move of the old target would reach place(), which shows the ring
    // again.
    target_ = nullptr;
}

void FocusRing::place() {
    QWidget* parent = target_ ? target_->parentWidget() : nullptr;
    // A target without a parent is a window, with no sibling position for a ring.
    if (!parent) {
        if (ring_) {
            ring_->hide();
        }
        return;
    }
    // Null at first use, and again after a former parent was deleted and took the ring with it.
    if (!ring_) {
        ring_ = new RingWidget(parent);
    } else if (ring_->parentWidget() != parent) {
        // setParent() hides a widget, so the show() below is needed even if the ring was visible
        // before.
        ring_->setParent(parent);
    }
    // Kept inside the parent, so no page grows wider than its window because of it.
    const QRect around = target_->geometry().adjusted(-kGap, -kGap, kGap, kGap) & parent->rect();
    // A 100 x 30 control at (0, 10) in a larger parent gives (-3, 7) with 106 x 36, cut to (0, 7)
    // with 103 x 36; the left line then lies over the control itself.
    ring_->setGeometry(around);
    ring_->raise();
    ring_->show();
    ring_->update();
}

} // namespace qv
