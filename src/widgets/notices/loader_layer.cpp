/*
 * Dims the root window and centres a spinner on it while raised. Raising and lowering may be
 * repeated: the focus scope exists only between the two, and raisedChanged fires only on a real
 * change. The layer watches its parent to stay full size.
 */
#include "widgets/notices/loader_layer.h"

#include "widgets/navigation/modal_focus_scope.h"
#include "widgets/notices/spinner.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPainter>

namespace qv {

LoaderLayer::LoaderLayer(QWidget* root)
    : QWidget(root)
    , spinner_(new Spinner(Qt::white, 48, this)) {
    setObjectName(QStringLiteral("loaderLayer"));
    setFocusPolicy(Qt::StrongFocus);
    root->installEventFilter(this);
    hide();
}

// Defined here, where ModalFocusScope is complete, because the unique_ptr must be able to delete
// it.
LoaderLayer::~LoaderLayer() = default;

void LoaderLayer::raiseLayer() {
    setGeometry(parentWidget()->rect());
    spinner_->move((width() - spinner_->width()) / 2, (height() - spinner_->height()) / 2);
    show();
    raise();
    if (!keyboard_) {
        keyboard_ = std::make_unique<ModalFocusScope>(this);
    }
    if (!std::exchange(raised_, true)) {
        emit raisedChanged(true);
    }
}

void LoaderLayer::lowerLayer() {
    hide();
    keyboard_.reset();
    if (std::exchange(raised_, false)) {
        emit raisedChanged(false);
    }
}

void LoaderLayer::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, 100));
}

void LoaderLayer::keyPressEvent(QKeyEvent* event) {
    event->accept();
}

bool LoaderLayer::eventFilter(QObject* watched, QEvent* event) {
    // Resizes are ignored while lowered, since raiseLayer() measures the parent afresh.
    if (watched == parentWidget() && event->type() == QEvent::Resize && raised_) {
        setGeometry(parentWidget()->rect());
        spinner_->move((width() - spinner_->width()) / 2, (height() - spinner_->height()) / 2);
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace qv
