/*
 * Shows one picture in a modal popup over a black scrim, with a bar along the top for the
 * description and the close button. The constructor sets up the children, and each resize places
 * the bar again from the popup's current width.
 */
#include "features/equipment_maintenance/widgets/pm_image_viewer_popup.h"

#include "widgets/elements/elided_label.h"
#include "widgets/images/photo_viewer_popup.h"
#include "widgets/images/zoomable_picture.h"
#include "widgets/theme/app_fonts.h"

#include <QToolButton>

namespace qv {

// A description of only spaces becomes empty; other text keeps its outer spaces.
PmImageViewerPopup::PmImageViewerPopup(const QImage& picture, const QString& description, QWidget* root,
                                       Navigator* navigator)
    : ModalPopup(QStringLiteral("pmImageViewer"), root, navigator)
    , picture_(new ZoomablePicture(picture, ZoomLimits{kMinZoom, kMaxZoom}, this))
    , description_(new ElidedLabel(description.trimmed().isEmpty() ? QString() : description, this))
    , close_(makeViewerCloseButton(this)) {
    setObjectName(QStringLiteral("pmImageViewer"));
    setScrimColor(Qt::black);
    description_->setObjectName(QStringLiteral("pmImageViewerDescription"));
    description_->setFont(AppFonts::font(Typeface::nunitoSans, 13));
    QPalette palette = description_->palette();
    palette.setColor(QPalette::WindowText, QColor(255, 255, 255, 178));
    description_->setPalette(palette);
    layoutPanel();
    show();
    raise();
    picture_->setFocus();
}

QString PmImageViewerPopup::description() const {
    return description_->text();
}

QWidget* PmImageViewerPopup::panel() const {
    return picture_;
}

void PmImageViewerPopup::resizeEvent(QResizeEvent* event) {
    ModalPopup::resizeEvent(event);
    layoutPanel();
    // The button takes its final size first, because the move below uses its width and height.
    close_->adjustSize();
    close_->move(width() - close_->width() - 12, (kBarHeight - close_->height()) / 2);
    // The 28 is the left margin of 16 plus a gap of 12: with the button at x 748 the text is 720
    // wide and ends at 736. A very narrow popup gives width 0, not a negative one.
    description_->setGeometry(16, 0, qMax(0, close_->x() - 28), kBarHeight);
    description_->raise();
    // Raised last, the button stays above both picture and description.
    close_->raise();
}

} // namespace qv
