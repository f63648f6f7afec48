/*
 * Rebuilds its single content widget when the width class changes. Resize and first show both lead
 * to rebuildFor, which returns early while the class is unchanged, then builds, swaps, restores
 * the focus and announces the change, in that order.
 */
#include "widgets/layout/responsive_builder.h"

#include <QApplication>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <stdexcept>

namespace qv {

ResponsiveBuilder::ResponsiveBuilder(Builders builders, QWidget* parent)
    : QWidget(parent)
    , builders_(std::move(builders)) {
    // Checked up front because calling an empty std::function would otherwise throw only later,
    // when a resize first reaches that class.
    if (!builders_.mobile || !builders_.tabletPortrait || !builders_.tabletLandscape || !builders_.desktop) {
        throw std::invalid_argument("ResponsiveBuilder needs all four layout builders");
    }
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
}

const ResponsiveBuilder::Builder& ResponsiveBuilder::builderFor(ScreenSize size) const {
    switch (size) {
    case ScreenSize::mobile:
        return builders_.mobile;
    case ScreenSize::tabletPortrait:
        return builders_.tabletPortrait;
    case ScreenSize::tabletLandscape:
        return builders_.tabletLandscape;
    case ScreenSize::desktop:
        break;
    }
    return builders_.desktop;
}

QSize ResponsiveBuilder::sizeHint() const {
    return content_ ? content_->sizeHint() : QWidget::sizeHint();
}

QSize ResponsiveBuilder::minimumSizeHint() const {
    // The layouts adapt to the width, so none may force the window wider than the narrowest class.
    return {0, content_ ? content_->minimumSizeHint().height() : 0};
}

void ResponsiveBuilder::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    rebuildFor(contentsRect().size());
}

void ResponsiveBuilder::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Covers a widget shown without a resize having built its layout yet.
    if (!shown_) {
        rebuildFor(contentsRect().size());
    }
}

void ResponsiveBuilder::rebuildFor(QSize available) {
    const ScreenSize size = screenSizeOf(available);
    if (shown_ == size) {
        return;
    }
    // The focus is noted before the builder runs, since building and hiding can move it or take it
    // away. Focus outside this widget is cleared here and so left alone.
    QPointer<QWidget> focused = QApplication::focusWidget();
    if (focused && !isAncestorOf(focused)) {
        focused.clear();
    }
    const QString focusName = focused ? focused->objectName() : QString();
    // The meta-object belongs to the class, not the instance, so it stays usable even if the
    // widget is gone.
    const QMetaObject* focusType = focused ? focused->metaObject() : nullptr;
    // Built while the old content still exists, so a builder can move kept widgets into the new
    // layout before the old one is deleted with its remaining children.
    std::unique_ptr<QWidget> built = builderFor(size)(*this, available);
    if (content_) {
        // Deleted later: a builder's widget may be the one whose event led here.
        content_->hide();
        content_->deleteLater();
        layout()->removeWidget(content_);
    }
    shown_ = size;
    if (built) {
        content_ = built.release(); // owned by this widget from here on
        content_->setParent(this);
        layout()->addWidget(content_);
        content_->show();
    }
    restoreFocus(focused, focusName, focusType);
    emit layoutChanged(size);
}

// A null type means that nothing inside had the focus.
void ResponsiveBuilder::restoreFocus(const QPointer<QWidget>& focused, const QString& name, const QMetaObject* type) {
    if (!content_ || !type) {
        return;
    }
    QWidget* target = focused && content_->isAncestorOf(focused) ? focused.data() : nullptr;
    if (!target && !name.isEmpty()) {
        const QList<QWidget*> named = content_->findChildren<QWidget*>(name);
        QList<QWidget*> same;
        for (QWidget* widget : named) {
            if (widget->metaObject() == type) {
                same << widget;
            }
        }
        // Two matches of the same name and type are ambiguous, so the focus is then not moved.
        target = same.size() == 1 ? same.front() : nullptr;
    }
    // isVisibleTo asks about visibility relative to this widget, so it also holds while the window
    // itself is hidden.
    if (target && target->isVisibleTo(this) && target->isEnabled()) {
        target->setFocus(Qt::OtherFocusReason);
    }
}

} // namespace qv
