/*
 * Holds the keyboard focus in the layer of the newest scope on a shared stack. Constructing a
 * ModalFocusScope pushes it and moves the focus in; release(), called by the destructor too,
 * removes it and gives the focus back. In between, one application event filter handles Tab itself
 * inside the active layer, swallows keyboard events aimed at the rest of that window and takes
 * back focus that lands there. Other windows are left alone.
 */
#include "widgets/navigation/modal_focus_scope.h"

#include "widgets/layout/scroll_into_view.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QScrollArea>
#include <QTimer>
#include <vector>

namespace qv {

namespace {

std::vector<ModalFocusScope*>& scopes() {
    static std::vector<ModalFocusScope*> stack;
    return stack;
}

bool isInside(const QWidget* layer, const QWidget* widget) {
    return widget && (widget == layer || layer->isAncestorOf(widget));
}

// A scroll area is no stop of its own: the controls in it are.
bool takesTabFocus(const QWidget* w) {
    // A widget with a focus proxy is left out because focusing it would focus the proxy.
    return (w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled() && !w->focusProxy() &&
           !qobject_cast<const QScrollArea*>(w);
}

// The next (or previous) control of the layer after the current one, in the window's tab order.
QWidget* neighbourInLayer(QWidget* layer, QWidget* current, bool forward) {
    std::vector<QWidget*> order;
    if (takesTabFocus(layer)) {
        order.push_back(layer);
    }
    // The focus chain is a ring through the whole window, so the walk ends when it comes back to
    // the layer.
    for (QWidget* w = layer->nextInFocusChain(); w && w != layer; w = w->nextInFocusChain()) {
        if (layer->isAncestorOf(w) && takesTabFocus(w)) {
            order.push_back(w);
        }
    }
    if (order.empty()) {
        return layer;
    }
    const auto at = std::find(order.begin(), order.end(), current);
    if (at == order.end()) {
        return forward ? order.front() : order.back();
    }
    const auto index = std::size_t(at - order.begin());
    // Going back adds size - 1 instead of subtracting 1, which keeps the unsigned index from
    // wrapping below zero: of three controls, index 0 gives (0 + 2) % 3 = 2, the last.
    return order[(index + (forward ? 1 : order.size() - 1)) % order.size()];
}

void focusInto(QWidget* layer) {
    QWidget* target = layer->focusWidget();
    if (!isInside(layer, target) || !target->isVisible() || !target->isEnabled()) {
        target = layer;
    }
    target->setFocus(Qt::OtherFocusReason);
}

bool isKeyboardEvent(QEvent::Type type) {
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
        return true;
    default:
        return false;
    }
}

} // namespace

// One application-wide filter serves every scope; it looks only at the newest one.
class ModalFocusFilter : public QObject {
public:
    static ModalFocusFilter& instance() {
        static auto* filter = new ModalFocusFilter(qApp);
        return *filter;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::FocusIn && !isKeyboardEvent(type)) {
            return false;
        }
        QWidget* layer = ModalFocusScope::activeLayer();
        auto* target = qobject_cast<QWidget*>(watched);
        if (!layer || !target || target->window() != layer->window()) {
            return false;
        }
        if (isInside(layer, target)) {
            return type == QEvent::KeyPress && moveTab(layer, target, static_cast<QKeyEvent*>(event));
        }
        // Taking it back waits for the event loop, so the focus change in progress can finish; by
        // then another scope may be on top, so the layer is checked again.
        if (type == QEvent::FocusIn) {
            // Something outside asked for the focus (a page built under the layer): take it back.
            QTimer::singleShot(0, layer, [layer = QPointer<QWidget>(layer)] {
                if (layer && ModalFocusScope::activeLayer() == layer) {
                    focusInto(layer);
                }
            });
            return false;
        }
        // Accepting matters for ShortcutOverride: an accepted one keeps the key from setting off a
        // shortcut.
        event->accept();
        return true;
    }

private:
    using QObject::QObject;

    static bool moveTab(QWidget* layer, QWidget* target, QKeyEvent* key) {
        const bool tab =
            key->key() == Qt::Key_Tab && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        // Shift+Tab can arrive as either key and may satisfy both flags, so the direction below
        // follows backtab.
        const bool backtab = key->key() == Qt::Key_Backtab ||
                             (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier));
        if (!tab && !backtab) {
            return false;
        }
        QWidget* next = neighbourInLayer(layer, target, !backtab);
        next->setFocus(backtab ? Qt::BacktabFocusReason : Qt::TabFocusReason);
        // Qt's own tab move shows only a text field's cursor.
        scrollWholeIntoView(next);
        return true;
    }
};

ModalFocusScope::ModalFocusScope(QWidget* layer)
    : layer_(layer)
    , previousFocus_(QApplication::focusWidget()) {
    qApp->installEventFilter(&ModalFocusFilter::instance());
    // On the stack before the focus moves, so the filter already measures the FocusIn against this
    // layer.
    scopes().push_back(this);
    focusInto(layer);
}

ModalFocusScope::~ModalFocusScope() {
    release();
}

void ModalFocusScope::release() {
    if (std::exchange(released_, true)) {
        return;
    }
    auto& stack = scopes();
    const auto at = std::find(stack.begin(), stack.end(), this);
    if (at == stack.end()) {
        return;
    }
    const bool wasActive = at + 1 == stack.end();
    if (!wasActive) {
        // The scope above began inside this layer: it returns to where this one began.
        ModalFocusScope* above = *(at + 1);
        // If A began at button X and B at a field in A, ending A first makes B return to X.
        if (layer_ && isInside(layer_, above->previousFocus_)) {
            above->previousFocus_ = previousFocus_;
        }
    }
    stack.erase(at);
    if (!wasActive) {
        return;
    }
    QWidget* back = previousFocus_;
    QWidget* below = activeLayer();
    // A starting point that cannot take the focus now, or lies outside the layer that becomes
    // active, is given up for that layer's own focus.
    if (back && (!back->isVisible() || !back->isEnabled() || (below && !isInside(below, back)))) {
        back = nullptr;
    }
    if (back) {
        back->setFocus(Qt::OtherFocusReason);
    } else if (below) {
        focusInto(below);
    }
}

QWidget* ModalFocusScope::activeLayer() {
    const auto& stack = scopes();
    // Also null when the newest scope's layer has been destroyed.
    return stack.empty() ? nullptr : stack.back()->layer_.data();
}

} // namespace qv
