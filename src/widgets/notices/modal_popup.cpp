/*
 * Runs a modal layer from opening to answer. Construction covers the root, pushes a route when
 * there is a navigator and takes the keyboard; a scrim press, Escape or a direct call then leads
 * to finish(), which undoes this and completes the shared result. The destructor completes it with
 * nullopt for a layer destroyed unanswered.
 */
#include "widgets/notices/modal_popup.h"

#include "widgets/navigation/modal_focus_scope.h"
#include "widgets/navigation/navigator.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace qv {

ModalPopup::ModalPopup(const QString& routeName, QWidget* root, Navigator* navigator)
    : QWidget(root)
    , navigator_(navigator) {
    setAttribute(Qt::WA_NoMousePropagation);
    // It holds the focus while none of its controls has it, but is no Tab stop of its own.
    setFocusPolicy(Qt::ClickFocus);
    setGeometry(root->rect());
    root->installEventFilter(this);
    if (navigator_) {
        route_ = navigator_->pushPopup(routeName, this);
    }
    keyboard_ = std::make_unique<ModalFocusScope>(this);
}

ModalPopup::~ModalPopup() {
    keyboard_.reset();
    if (navigator_ && route_.isValid()) {
        navigator_->removePopup(route_);
    }
    // Does nothing after finish(), since only the first complete() counts.
    result_->complete(std::nullopt);
}

ModalPopup* ModalPopup::of(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (auto* popup = qobject_cast<ModalPopup*>(const_cast<QWidget*>(w))) {
            return popup;
        }
    }
    return nullptr;
}

void ModalPopup::finish(std::optional<QVariant> value) {
    if (result_->isDone()) {
        return;
    }
    // Closed first, then answered: the awaiting code runs after the popup has gone from the screen.
    hide();
    keyboard_.reset();
    if (navigator_ && route_.isValid()) {
        // The member is emptied as the route is handed over, so the destructor cannot remove the
        // same route again.
        navigator_->removePopup(std::exchange(route_, Route{}));
    }
    deleteLater();
    emit finished();
    // The awaiting coroutine resumes inside complete() and may destroy this popup, so a local
    // reference keeps the result alive until the call returns.
    const auto keep = result_;
    keep->complete(std::move(value));
}

void ModalPopup::dismissByScrim() {
    if (barrierDismissible_) {
        finish(std::nullopt);
    }
}

void ModalPopup::layoutPanel() {
    if (QWidget* p = panel()) {
        p->setGeometry(panelGeometry());
    }
}

void ModalPopup::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), scrim_);
}

void ModalPopup::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (!panelGeometry().contains(event->position().toPoint())) {
        dismissByScrim();
    }
}

void ModalPopup::keyPressEvent(QKeyEvent* event) {
    // With both dismiss flags off, Escape closes nothing but is still accepted, like other keys,
    // and so does not travel on to the parent.
    if (event->key() == Qt::Key_Escape) {
        if (escapeDismissible_) {
            finish(std::nullopt);
        } else {
            dismissByScrim();
        }
    }
    event->accept();
}

bool ModalPopup::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        // The panel is a child placed in layer coordinates, so it must be laid out after the layer
        // has its new size.
        layoutPanel();
    } else if (event->type() == QEvent::LayoutRequest && watched == panel()) {
        layoutPanel();
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace qv
