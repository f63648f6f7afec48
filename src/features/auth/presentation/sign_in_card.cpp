/*
 * Draws the sign-in card and keeps its width in step with the column around it. Callers fill the
 * card through body(), whose margins leave room for the painted strip. CardColumn centres the card
 * between two equal stretches and sets its width again on each resize, while SignInCard paints its
 * surface from the theme that is current at that moment.
 */
#include "features/auth/presentation/sign_in_card.h"

#include "features/auth/presentation/sign_in_style.h"
#include "widgets/theme/app_theme.h"

#include <QGraphicsDropShadowEffect>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <algorithm>

namespace qv {
namespace {

// Builds the outline clockwise from the top left. Each corner is a quadratic curve with the square
// corner as its control point, and a radius of 0 leaves that corner square.
QPainterPath cardPath(const QRectF& r, qreal top, qreal bottom) {
    QPainterPath path;
    path.moveTo(r.left() + top, r.top());
    path.lineTo(r.right() - top, r.top());
    path.quadTo(r.topRight(), QPointF(r.right(), r.top() + top));
    path.lineTo(r.right(), r.bottom() - bottom);
    path.quadTo(r.bottomRight(), QPointF(r.right() - bottom, r.bottom()));
    path.lineTo(r.left() + bottom, r.bottom());
    path.quadTo(r.bottomLeft(), QPointF(r.left(), r.bottom() - bottom));
    path.lineTo(r.left(), r.top() + top);
    path.quadTo(r.topLeft(), QPointF(r.left() + top, r.top()));
    path.closeSubpath();
    return path;
}

} // namespace

SignInCard::SignInCard(Look look, QWidget* parent)
    : QFrame(parent)
    , look_(look)
    , body_(new QVBoxLayout(this)) {
    // The strip is painted rather than laid out, so the top margin makes room for it: padding 28
    // and strip 4 give 32.
    body_->setContentsMargins(look.padding, look.padding + look.strip, look.padding, look.padding);
    body_->setSpacing(12);
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(36);
    shadow->setOffset(0, 10);
    shadow->setColor(QColor(0, 0, 0, 70));
    setGraphicsEffect(shadow);
}

void SignInCard::paintEvent(QPaintEvent*) {
    const AppTheme& theme = AppTheme::current();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect());
    // A negative topRadius falls back to the common radius, while 0 is a real value and squares
    // the top corners.
    const qreal top = look_.topRadius >= 0 ? look_.topRadius : look_.radius;
    const QPainterPath path = cardPath(r, top, look_.radius);
    p.fillPath(path, theme.colors.surface);
    // The clip has to be in place before the strip is filled, or the strip's square ends would
    // show outside the rounded top corners.
    p.setClipPath(path);
    QLinearGradient accent(r.topLeft(), r.topRight());
    accent.setColorAt(0, theme.colors.primary);
    accent.setColorAt(0.6, theme.colors.secondary);
    // A theme may leave the tertiary colour unset; the gradient then stays on the secondary colour
    // from 0.6 to the end.
    accent.setColorAt(1, theme.colors.tertiary.isValid() ? theme.colors.tertiary : theme.colors.secondary);
    p.fillRect(QRectF(r.left(), r.top(), r.width(), look_.strip), accent);
}

CardColumn::CardColumn(QWidget* card, CardSizing sizing, QWidget* parent)
    : QWidget(parent)
    , card_(card)
    , sizing_(sizing) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, sizing.verticalMargin, 0, sizing.verticalMargin);
    column->addStretch(1);
    column->addWidget(card, 0, Qt::AlignHCenter);
    column->addStretch(1);
}

// A positive side margin overrides the fraction and both bounds: 400 wide with margin 16 gives
// 368. Otherwise, with the default sizing, 400 gives 360, 300 gives 270 raised to 300, and 1000
// gives 900 cut to 460. minWidth must not exceed maxWidth, because std::clamp is undefined then.
int CardColumn::cardWidthFor(int available, const CardSizing& sizing) {
    if (sizing.sideMargin > 0) {
        return std::max(0, available - 2 * sizing.sideMargin);
    }
    const int wanted = static_cast<int>(available * sizing.fraction);
    return std::clamp(wanted, sizing.minWidth, sizing.maxWidth);
}

void CardColumn::resizeEvent(QResizeEvent* event) {
    // The width comes from the event, which carries the column's new size.
    card_->setFixedWidth(cardWidthFor(event->size().width(), sizing_));
    QWidget::resizeEvent(event);
}

} // namespace qv
