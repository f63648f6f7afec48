/*
 * Keeps a sheet at the bottom of its parent, sized by extent_, a fraction of the parent's height.
 * Drags and animation steps both go through setExtent(), which clamps, repositions the sheet and
 * emits the change. One event filter serves two objects: the parent, for resizes, and the handle,
 * for the mouse.
 */
#include "widgets/notices/draggable_sheet.h"

#include <QEvent>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace qv {

namespace {
constexpr int kSnapMs = 200;
// Only for mouse events.
int globalY(QEvent* event) {
    // Global, since the handle moves with the sheet and local positions would shift during the
    // drag.
    return static_cast<QMouseEvent*>(event)->globalPosition().toPoint().y();
}
} // namespace

// Swapped limits are put in order first, as std::clamp needs the lower one first. extent_ reads
// min_ and max_, so it must stay declared after them.
DraggableSheet::DraggableSheet(double initialFraction, double minFraction, double maxFraction,
                               QWidget* content, QWidget* parent)
    : QWidget(parent)
    , min_(std::min(minFraction, maxFraction))
    , max_(std::max(minFraction, maxFraction))
    , extent_(std::clamp(initialFraction, min_, max_))
    , content_(content) {
    setObjectName(QStringLiteral("draggableSheet"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(
        QStringLiteral("#draggableSheet { background: palette(window); border-top-left-radius: 28px; "
                       "border-top-right-radius: 28px; }"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* handle = new QWidget(this);
    handle->setObjectName(QStringLiteral("draggableSheetHandle"));
    handle->setFixedHeight(22);
    handle->setCursor(Qt::SizeVerCursor);
    handle->installEventFilter(this);
    column->addWidget(handle);
    if (content_) {
        content_->setParent(this);
        column->addWidget(content_, 1);
    }
    if (parent) {
        parent->installEventFilter(this);
    }
    connect(&animation_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { setExtent(value.toDouble()); });
    follow();
}

void DraggableSheet::setSnapFractions(QList<double> fractions) {
    snaps_ = std::move(fractions);
}

void DraggableSheet::animateTo(double fraction, int durationMs, QEasingCurve curve) {
    animation_.stop();
    animation_.setStartValue(extent_);
    animation_.setEndValue(std::clamp(fraction, min_, max_));
    animation_.setDuration(std::max(durationMs, 1));
    animation_.setEasingCurve(curve);
    animation_.start();
}

void DraggableSheet::snap() {
    // Without snap fractions the sheet rests wherever it is released.
    if (snaps_.isEmpty()) {
        return;
    }
    double nearest = min_;
    for (double stop : QList<double>(snaps_) << max_) {
        // With limits 0.25 and 1.0, a snap at 0.5 and the sheet at 0.6, the distances are 0.35,
        // 0.4 and 0.1, so 0.5 wins. On a tie the earlier candidate stays, the minimum being first.
        if (std::abs(stop - extent_) < std::abs(nearest - extent_)) {
            nearest = stop;
        }
    }
    animateTo(nearest, kSnapMs);
}

void DraggableSheet::setExtent(double fraction) {
    const double next = std::clamp(fraction, min_, max_);
    if (qFuzzyCompare(next, extent_)) {
        return;
    }
    extent_ = next;
    follow();
    emit extentChanged(extent_);
}

void DraggableSheet::dragBy(int dy) {
    const int total = parentWidget() ? parentWidget()->height() : height();
    if (total > 0) {
        // Dragging down shrinks the sheet: 40 pixels in a parent 800 high take 0.05 off, so 0.5
        // becomes 0.45.
        setExtent(extent_ - static_cast<double>(dy) / total);
    }
}

void DraggableSheet::follow() {
    QWidget* p = parentWidget();
    if (!p) {
        return;
    }
    const int h = static_cast<int>(p->height() * extent_);
    setGeometry(0, p->height() - h, p->width(), h);
}

bool DraggableSheet::eventFilter(QObject* watched, QEvent* event) {
    // Parent events end here, unconsumed; otherwise a press on the parent would start a drag.
    if (watched == parentWidget()) {
        if (event->type() == QEvent::Resize) {
            follow();
        }
        return false;
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // A running animation would keep changing the extent against the pointer.
        animation_.stop();
        lastY_ = globalY(event);
        return true;
    case QEvent::MouseMove:
        if (lastY_ >= 0) {
            const int y = globalY(event);
            dragBy(y - lastY_);
            // Each step counts from the previous one, so after a push past a limit the sheet turns
            // back as soon as the pointer does.
            lastY_ = y;
        }
        return true;
    case QEvent::MouseButtonRelease:
        lastY_ = -1;
        snap();
        return true;
    default:
        return false;
    }
}

} // namespace qv
