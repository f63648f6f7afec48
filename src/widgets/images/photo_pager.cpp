/*
 * Lays the pictures side by side in a strip and shows one page's width of it. offset_ is the
 * strip's position in pixels; drags, jumps and the animation all move it through setOffset().
 * current_ changes only in settle(), once a turn is complete, while target_ is the page the
 * animation is heading for.
 */
#include "widgets/images/photo_pager.h"

#include "widgets/images/zoomable_picture.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace qv {

namespace {
// A press that moves less than this is a tap; a drag past this share of the width turns the page.
constexpr double kTapSlop = 6;
constexpr double kTurnShare = 0.2;
constexpr int kSettleMs = 200;
} // namespace

PhotoPager::PhotoPager(const QStringList& urls, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("photoPager"));
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_AcceptTouchEvents); // unhandled touches arrive as mouse drags
    for (const QString& url : urls) {
        pages_.append(new ZoomablePicture(url, this));
    }
    animation_.setEasingCurve(QEasingCurve::InOutCubic);
    connect(&animation_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { setOffset(value.toDouble()); });
    // stop() does not emit finished, so a turn that is interrupted never settles on its target.
    connect(&animation_, &QVariantAnimation::finished, this, [this] { settle(target_); });
}

void PhotoPager::animateToPage(int index, int ms) {
    if (pages_.isEmpty()) {
        return;
    }
    target_ = std::clamp(index, 0, count() - 1);
    animation_.stop();
    animation_.setDuration(ms);
    // Starts from where the strip is now, so a new turn takes over from an interrupted one without
    // a jump.
    animation_.setStartValue(offset_);
    animation_.setEndValue(double(target_) * width());
    animation_.start();
}

void PhotoPager::jumpToPage(int index) {
    if (pages_.isEmpty()) {
        return;
    }
    animation_.stop();
    const int page = std::clamp(index, 0, count() - 1);
    setOffset(double(page) * width());
    settle(page);
}

// Settling on the same page again emits nothing and keeps its zoom.
void PhotoPager::settle(int index) {
    if (index == current_) {
        return;
    }
    if (ZoomablePicture* left = page(current_)) {
        left->resetZoom();
    }
    current_ = index;
    emit pageChanged(current_);
}

// With a width of 400 and an offset of 100, the pages start at -100, 300 and 700.
void PhotoPager::setOffset(double offset) {
    offset_ = offset;
    for (int i = 0; i < count(); ++i) {
        pages_[i]->setGeometry(static_cast<int>(std::lround(i * width() - offset_)), 0, width(), height());
    }
}

// The offset was in pixels of the old width, so a running turn is dropped and the strip goes to
// current_.
void PhotoPager::resizeEvent(QResizeEvent*) {
    animation_.stop();
    setOffset(double(current_) * width());
}

void PhotoPager::keyPressEvent(QKeyEvent* event) {
    const int step = event->key() == Qt::Key_Left ? -1 : event->key() == Qt::Key_Right ? 1 : 0;
    if (step == 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Counting from target_ during a turn lets two quick presses on page 0 reach page 2; from
    // current_ both would aim at page 1.
    animateToPage((isMoving() ? target_ : current_) + step);
}

void PhotoPager::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    setFocus(Qt::MouseFocusReason);
    animation_.stop();
    pressAt_ = event->position();
    pressOffset_ = offset_;
    dragged_ = false;
}

void PhotoPager::mouseMoveEvent(QMouseEvent* event) {
    if (!pressAt_) {
        return;
    }
    const double dx = event->position().x() - pressAt_->x();
    // Once a drag, it stays one, so coming back to the starting point is not taken for a tap.
    dragged_ = dragged_ || std::abs(dx) > kTapSlop;
    if (dragged_) {
        setOffset(std::clamp(pressOffset_ - dx, 0.0, double(std::max(0, count() - 1)) * width()));
    }
}

void PhotoPager::mouseReleaseEvent(QMouseEvent* event) {
    if (!pressAt_ || event->button() != Qt::LeftButton) {
        return;
    }
    pressAt_.reset();
    if (!dragged_) {
        emit tapped();
        return;
    }
    const double moved = offset_ - double(current_) * width();
    int next = current_;
    // At a width of 400 the bound is 80: a drag of 100 turns the page, one of 60 glides back to
    // current_.
    if (moved > width() * kTurnShare) {
        next = current_ + 1;
    } else if (moved < -width() * kTurnShare) {
        next = current_ - 1;
    }
    animateToPage(next, kSettleMs);
}

} // namespace qv
