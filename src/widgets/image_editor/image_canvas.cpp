/*
 * Draws a picture fitted to the widget and turns left-button drags into a crop rectangle or a pen
 * stroke. Points are clamped to the picture and kept in full-picture pixels; painting maps them
 * back, so they hold their place when the widget is resized. A press starts the drag, moves extend
 * it, and the release reports the result by signal.
 */
#include "widgets/image_editor/image_canvas.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace qv {

namespace {
// A drag shorter than this selects nothing: a click must not crop the picture to a dot.
constexpr int kMinSelection = 2;
} // namespace

ImageCanvas::ImageCanvas(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("imageCanvas"));
    setMouseTracking(false);
    setMinimumSize(200, 150);
}

void ImageCanvas::setPicture(const QImage& shown, const QSize& fullSize) {
    shown_ = shown;
    fullSize_ = fullSize;
    stroke_.clear();
    clearSelection();
    update();
}

void ImageCanvas::setTool(Tool tool) {
    tool_ = tool;
    // A drag under way ends here without a signal; its release is then ignored.
    dragging_ = false;
    stroke_.clear();
    if (tool != Tool::crop) {
        clearSelection();
    }
    setCursor(tool == Tool::none ? Qt::ArrowCursor : Qt::CrossCursor);
    update();
}

void ImageCanvas::clearSelection() {
    // Nothing to clear means no signal, so a press without an earlier selection stays quiet.
    if (selection_.isNull()) {
        return;
    }
    selection_ = QRect();
    emit selectionChanged(selection_);
    update();
}

QRectF ImageCanvas::pictureRect() const {
    if (fullSize_.isEmpty()) {
        return {};
    }
    // A 4000x3000 picture in an 800x800 canvas is fitted to 800x600 at (0, 100); canvas point
    // (400, 400) is then picture point (2000, 1500).
    const QSizeF fitted = QSizeF(fullSize_).scaled(QSizeF(size()), Qt::KeepAspectRatio);
    return QRectF(QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
}

QPointF ImageCanvas::toPicture(const QPointF& canvasPoint) const {
    const QRectF r = pictureRect();
    if (r.isEmpty()) {
        return {};
    }
    return QPointF((canvasPoint.x() - r.x()) * fullSize_.width() / r.width(),
                   (canvasPoint.y() - r.y()) * fullSize_.height() / r.height());
}

QPointF ImageCanvas::toCanvas(const QPointF& picturePoint) const {
    const QRectF r = pictureRect();
    if (fullSize_.isEmpty()) {
        return {};
    }
    return QPointF(r.x() + picturePoint.x() * r.width() / fullSize_.width(),
                   r.y() + picturePoint.y() * r.height() / fullSize_.height());
}

QPointF ImageCanvas::clampedPicturePoint(const QPointF& canvasPoint) const {
    const QPointF p = toPicture(canvasPoint);
    // The upper bound is the far edge, not the last pixel, so a crop can take in the last column
    // and row.
    return QPointF(qBound(0.0, p.x(), qreal(fullSize_.width())), qBound(0.0, p.y(), qreal(fullSize_.height())));
}

void ImageCanvas::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || tool_ == Tool::none || fullSize_.isEmpty()) {
        QWidget::mousePressEvent(event);
        return;
    }
    dragging_ = true;
    dragStart_ = clampedPicturePoint(event->position());
    if (tool_ == Tool::pen) {
        stroke_ = QPolygonF{dragStart_};
    } else {
        clearSelection();
    }
    update();
}

void ImageCanvas::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_) {
        return;
    }
    const QPointF p = clampedPicturePoint(event->position());
    if (tool_ == Tool::pen) {
        stroke_ << p;
    } else {
        // Dragging may go in any direction, and the result grows to whole pixels: from (10.6,
        // 20.2) to (5.3, 8.9) selects 6x13 pixels at (5, 8). No signal goes out until the release.
        selection_ = QRectF(dragStart_, p).normalized().toAlignedRect() & QRect(QPoint(), fullSize_);
    }
    update();
}

void ImageCanvas::mouseReleaseEvent(QMouseEvent* event) {
    if (!dragging_ || event->button() != Qt::LeftButton) {
        return;
    }
    // Takes in the release point as the last one. It must run while dragging_ is still set, or it
    // would return at once.
    mouseMoveEvent(event);
    dragging_ = false;
    if (tool_ == Tool::pen) {
        // Emptied before the signal, so a slot that sets a new picture finds no old stroke.
        const QPolygonF stroke = std::exchange(stroke_, {});
        emit strokeFinished(stroke);
    } else {
        // A plain click between pixel edges still rounds out to 1x1, which is dropped here. The
        // signal follows even then, with an empty rectangle.
        if (selection_.width() < kMinSelection || selection_.height() < kMinSelection) {
            selection_ = QRect();
        }
        emit selectionChanged(selection_);
    }
    update();
}

void ImageCanvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0x20, 0x20, 0x20));
    const QRectF target = pictureRect();
    if (shown_.isNull() || target.isEmpty()) {
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawImage(target, shown_);
    if (stroke_.size() > 0) {
        QPolygonF onCanvas;
        for (const QPointF& p : stroke_) {
            onCanvas << toCanvas(p);
        }
        // The preview matches the final line: a 20-pixel pen on a 4000-wide picture drawn 800 wide
        // shows 4 wide.
        const qreal scale = target.width() / fullSize_.width();
        painter.setPen(QPen(penColor_, qMax(1.0, penWidth_ * scale), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolyline(onCanvas);
    }
    if (!selection_.isEmpty()) {
        // QRect's own bottomRight() lies one pixel short of the far edge, hence the sum.
        const QRectF sel(toCanvas(selection_.topLeft()), toCanvas(selection_.topLeft() + QPoint(selection_.width(), selection_.height())));
        QPainterPath outside;
        // With the path's default odd-even fill the inner rectangle becomes a hole, so only the
        // surroundings are darkened.
        outside.addRect(target);
        outside.addRect(sel);
        painter.fillPath(outside, QColor(0, 0, 0, 140));
        painter.setPen(QPen(Qt::white, 1.5, Qt::DashLine));
        painter.drawRect(sel);
    }
}

} // namespace qv
