/*
 * Keeps a heading widget at a fixed height and fades a shadow under it in and out. A followed
 * list's scroll bar drives setOverlapsContent, which starts the animation; each animation value
 * goes through applyElevation, the one place that sets the shadow's look.
 */
#include "features/order_fulfillment/widgets/of_sliver_header_delegate.h"

#include "widgets/theme/current_theme.h"

#include <QAbstractScrollArea>
#include <QFontMetrics>
#include <QGraphicsDropShadowEffect>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace qv {

int OFSliverHeaderDelegate::extent() {
    QFont font;
    font.setPixelSize(13);
    // With a font height of 16 this gives 16 + 28 = 44.
    return QFontMetrics(font).height() + 2 * 14;
}

OFSliverHeaderDelegate::OFSliverHeaderDelegate(QWidget* child, QWidget* parent)
    : QWidget(parent)
    , shadow_(new QGraphicsDropShadowEffect(this))
    , fade_(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("ofSliverHeader"));
    setFixedHeight(extent());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    shadow_->setOffset(0, 1.5);
    setGraphicsEffect(shadow_);
    fade_->setDuration(kFadeMs);
    connect(fade_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { applyElevation(value.toDouble()); });
    applyElevation(0);
    setChild(child);
}

bool OFSliverHeaderDelegate::setChild(QWidget* child) {
    if (child == child_) {
        return false;
    }
    if (child_) {
        // Deferred deletion lets a child be replaced from within one of its own signal handlers. A
        // null new child leaves the header empty.
        child_->deleteLater();
    }
    child_ = child;
    if (child_) {
        layout()->addWidget(child_);
    }
    update();
    return true;
}

void OFSliverHeaderDelegate::follow(QAbstractScrollArea* list) {
    QScrollBar* bar = list->verticalScrollBar();
    connect(bar, &QScrollBar::valueChanged, this, [this, bar] { setOverlapsContent(bar->value() > bar->minimum()); });
    // valueChanged reports later changes only, so a list that is already scrolled needs this first
    // reading.
    setOverlapsContent(bar->value() > bar->minimum());
}

void OFSliverHeaderDelegate::setOverlapsContent(bool overlaps) {
    if (overlaps == overlaps_) {
        return;
    }
    overlaps_ = overlaps;
    fade_->stop();
    // Starting from the present elevation avoids a jump when the direction turns mid-fade: leaving
    // at 1.2 fades from 1.2 to 0.
    fade_->setStartValue(elevation_);
    fade_->setEndValue(overlaps ? kElevation : 0.0);
    fade_->start();
}

void OFSliverHeaderDelegate::applyElevation(double elevation) {
    elevation_ = elevation;
    QColor color = CurrentTheme::instance().theme().colors.shadow;
    // Alpha and blur grow with the elevation: 1.5 gives 0.14 and 4.5, the full 3 gives 0.28 and 9.
    color.setAlphaF(0.28 * elevation / kElevation);
    shadow_->setColor(color);
    shadow_->setBlurRadius(elevation * 3);
    // Near zero the effect is switched off, so a header at rest is painted directly.
    shadow_->setEnabled(elevation > 0.01);
}

void OFSliverHeaderDelegate::paintEvent(QPaintEvent*) {
    // The header needs a filled background: the drop shadow is derived from what the widget
    // paints, and without the fill it would follow the letters.
    QPainter(this).fillRect(rect(), CurrentTheme::instance().theme().colors.surface);
}

} // namespace qv
