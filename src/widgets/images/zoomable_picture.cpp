/*
 * Draws one picture, from a URL or handed in as an image, and lets the wheel zoom it and a left
 * drag move it. scale_ is widget pixels per picture pixel and centre_ is where the picture's
 * middle lies in the widget; painting needs only these two. Zooming and dragging both end in
 * clampCentre(), while a resize or a newly settled source goes back to the fitted view. Mouse
 * events without a use here are ignored, so they pass on to the parent.
 */
#include "widgets/images/zoomable_picture.h"

#include "widgets/images/picture_painting.h"
#include "widgets/notices/spinner.h"
#include "widgets/theme/current_theme.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <cmath>

namespace qv {

namespace {
constexpr double kMaxOverCover = 1.1;
// Wheel notches are 120 units; one notch zooms by about a fifth.
constexpr double kZoomPerUnit = 1.0015;
} // namespace

ZoomablePicture::ZoomablePicture(const QString& url, QWidget* parent)
    : QWidget(parent)
    , source_(new PictureSource(url, false, this))
    , spinner_(new Spinner(CurrentTheme::instance().theme().brand, 32, this)) {
    setObjectName(QStringLiteral("zoomablePicture"));
    spinner_->setObjectName(QStringLiteral("pictureSpinner"));
    // A picture that the cache already holds never shows the spinner.
    spinner_->setVisible(source_->shown() == PictureShown::Loading);
    connect(source_, &PictureSource::changed, this, [this] {
        spinner_->setVisible(source_->shown() == PictureShown::Loading);
        resetZoom();
    });
    resetZoom();
}

// Works without a source or spinner; shown() and picture() tell the two kinds apart by source_.
ZoomablePicture::ZoomablePicture(QImage picture, ZoomLimits limits, QWidget* parent)
    : QWidget(parent)
    , picture_(std::move(picture))
    , limits_(limits) {
    setObjectName(QStringLiteral("zoomablePicture"));
    resetZoom();
}

PictureShown ZoomablePicture::shown() const {
    if (source_) {
        return source_->shown();
    }
    return picture_.isNull() ? PictureShown::Broken : PictureShown::Picture;
}

const QImage& ZoomablePicture::picture() const {
    return source_ ? source_->picture() : picture_;
}

double ZoomablePicture::minScale() const {
    return containScale() * limits_.minTimesContain;
}

// A 600 x 300 picture in a 300 x 300 box gives min(0.5, 1.0) = 0.5. With no picture or no area the
// answer is 1, which avoids dividing by zero.
double ZoomablePicture::containScale() const {
    const QSize size = picture().size();
    if (size.isEmpty() || width() <= 0 || height() <= 0) {
        return 1.0;
    }
    return std::min(double(width()) / size.width(), double(height()) / size.height());
}

double ZoomablePicture::maxScale() const {
    const QSize size = picture().size();
    if (size.isEmpty() || width() <= 0 || height() <= 0) {
        return 1.0;
    }
    if (limits_.maxTimesContain) {
        return containScale() * *limits_.maxTimesContain;
    }
    // For the same 600 x 300 picture the cover scale is 1.0, so zooming ends at 1.1, or 660 x 330
    // pixels.
    const double cover = std::max(double(width()) / size.width(), double(height()) / size.height());
    return kMaxOverCover * cover;
}

bool ZoomablePicture::isZoomed() const {
    // The small margin keeps rounding left over from zooming in and out from counting as zoomed,
    // which would hold back drags from the parent.
    return scale_ > containScale() * 1.0001;
}

void ZoomablePicture::resetZoom() {
    scale_ = containScale();
    centre_ = QRectF(rect()).center();
    update();
}

void ZoomablePicture::zoomBy(double factor, QPointF at) {
    if (shown() != PictureShown::Picture) {
        return;
    }
    // Clamped before the centre moves, so that at a limit the ratio is 1 and the picture stays
    // put. The limits must keep the minimum at or below the maximum. Doubling the scale with the
    // pointer at 100 and the centre at 150 moves the centre to 100 + 50 * 2 = 200.
    const double next = std::clamp(scale_ * factor, minScale(), maxScale());
    // The picture point under `at` stays under it.
    centre_ = at + (centre_ - at) * (next / scale_);
    scale_ = next;
    clampCentre();
    update();
}

// A side smaller than the box stays centred; a larger one keeps the box covered.
void ZoomablePicture::clampCentre() {
    const QSizeF shown = QSizeF(picture().size()) * scale_;
    const auto clampAxis = [](double centre, double extent, double box) {
        if (extent <= box) {
            return box / 2;
        }
        // With an extent of 500 in a box of 300 the centre may run from 50, where the far edge
        // meets the box, to 250, where the near edge does.
        return std::clamp(centre, box - extent / 2, extent / 2);
    };
    centre_ = {clampAxis(centre_.x(), shown.width(), width()), clampAxis(centre_.y(), shown.height(), height())};
}

void ZoomablePicture::resizeEvent(QResizeEvent*) {
    if (spinner_) {
        QRect box(QPoint(), spinner_->size());
        box.moveCenter(rect().center());
        spinner_->setGeometry(box);
    }
    // The fitted scale depends on the widget's size, so an earlier zoom is dropped.
    resetZoom();
}

void ZoomablePicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (shown() == PictureShown::Broken) {
        paintFitted(painter, rect(), brokenPicturePlaceholder(), PictureFit::Contain);
        return;
    }
    if (shown() != PictureShown::Picture) {
        return;
    }
    const QImage& picture = this->picture();
    QRectF target(QPointF(), QSizeF(picture.size()) * scale_);
    target.moveCenter(centre_);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, picture);
}

void ZoomablePicture::wheelEvent(QWheelEvent* event) {
    if (shown() != PictureShown::Picture) {
        event->ignore();
        return;
    }
    // A notch of 120 gives 1.0015^120, about 1.2; a notch back gives the inverse, so the two
    // cancel out unless a limit is reached.
    zoomBy(std::pow(kZoomPerUnit, event->angleDelta().y()), event->position());
    event->accept();
}

void ZoomablePicture::mousePressEvent(QMouseEvent* event) {
    // A picture that is not zoomed leaves the press to its parent, where a pager can take it as a
    // swipe.
    if (!isZoomed() || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    lastDrag_ = event->position();
    event->accept();
}

void ZoomablePicture::mouseMoveEvent(QMouseEvent* event) {
    // Set only by a press taken here, so the rest of an ignored press is passed on as well.
    if (!lastDrag_) {
        event->ignore();
        return;
    }
    // Measured from the last position and not from the press, so after pushing against an edge the
    // picture follows at once when the drag turns back.
    centre_ += event->position() - *lastDrag_;
    lastDrag_ = event->position();
    clampCentre();
    update();
}

void ZoomablePicture::mouseReleaseEvent(QMouseEvent* event) {
    if (!lastDrag_) {
        event->ignore();
        return;
    }
    lastDrag_.reset();
}

} // namespace qv
