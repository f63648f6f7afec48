/*
 * Paints a module card by hand and opens its entry's page in the shell. Pointer events pass
 * through event(), which decides whether the card's box is hovered; setHovered() then runs the
 * animation forward or backward, and each new value triggers a repaint. paintEvent() derives size,
 * colours and shadow from scale() alone, so they stay in step. A left click released inside the
 * box and the Enter or Space key both end in moveToWidget().
 */
#include "features/home/presentation/ruk_menu_card_item.h"

#include "core/async/spawn.h"
#include "features/home/navigation/selected_app_drawer_menu.h"
#include "widgets/theme/app_theme.h"
#include "widgets/theme/color_hsl.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace qv {

RUKMenuCardItem::RUKMenuCardItem(UserAppDrawerMenuModel entry, QWidget* parent)
    : QWidget(parent)
    , entry_(std::move(entry)) {
    setObjectName(QStringLiteral("rukMenuCardItem"));
    setAccessibleName(entry_.title);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    controller_.setDuration(kAnimationMs);
    controller_.setStartValue(0.0);
    controller_.setEndValue(1.0);
    controller_.setEasingCurve(QEasingCurve::OutCubic);
    connect(&controller_, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
}

qreal RUKMenuCardItem::scale() const {
    // The animated value counts only while the animation runs; at rest hovered_ decides, so a card
    // that was never animated has scale 1.
    const qreal t = controller_.state() == QAbstractAnimation::Running ? controller_.currentValue().toReal()
                                                                       : (hovered_ ? 1.0 : 0.0);
    return 1.0 + (kHoverScale - 1.0) * t;
}

void RUKMenuCardItem::paintEvent(QPaintEvent*) {
    const AppColorScheme& colors = AppTheme::current().colors;
    // Turns the scale back into progress from 0 to 1: at 1.04 it is 0.04 / 0.04 = 1.
    const qreal t = (scale() - 1.0) / (kHoverScale - 1.0);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = this->box();
    const QPointF centre = box.center();
    // Moving the centre to the origin and back makes the card grow evenly to every side instead of
    // away from its top left corner.
    painter.translate(centre);
    painter.scale(scale(), scale());
    painter.translate(-centre);

    QColor shadow = mix(QColor(0, 0, 0, 20), colors.primary, t);
    // The alpha set here replaces the one from the blend: 0.08 at rest, 0.30 when fully hovered.
    shadow.setAlphaF(0.08 + 0.22 * t);
    QPainterPath shadowPath;
    shadowPath.addRoundedRect(box.translated(0, 2 + 2 * t), 14, 14);
    painter.fillPath(shadowPath, shadow);

    painter.setPen(QPen(mix(colors.outlineVariant, colors.primary, t), 1.5));
    painter.setBrush(mix(colors.surface, colors.primary, t));
    painter.drawRoundedRect(box, 14, 14);

    const QColor iconColor = mix(colors.primary, Qt::white, t);
    const QColor titleColor = mix(colors.onSurface, Qt::white, t);
    const QPixmap glyph = glyphPixmap(entry_.icon.glyph, 32, iconColor, devicePixelRatioF());
    painter.drawPixmap(QPointF(box.center().x() - 16, box.top() + 22), glyph);

    QFont f = font();
    f.setBold(true);
    f.setPixelSize(13);
    painter.setFont(f);
    painter.setPen(titleColor);
    const QRectF textBox(box.left() + 8, box.top() + 62, box.width() - 16, box.bottom() - box.top() - 66);
    const QFontMetricsF metrics(f);
    // At most two lines, cut with an ellipsis.
    const QString text = metrics.elidedText(entry_.title, Qt::ElideRight,
                                            textBox.width() * 2 - metrics.averageCharWidth() * 2);
    painter.drawText(textBox, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, text);
}

// The card's box at rest, inside the widget's bleed; the pen's half width stays inside it.
QRectF RUKMenuCardItem::box() const {
    // The 0.75 is half of the 1.5 pen. In a cell 120 high the box is 118.5 high; hovered, its
    // shadow reaches about 2.4 + 4.2 = 6.6 below it, just within this 6.75. A larger scale or
    // shadow offset needs a larger kBleed.
    const qreal inset = kBleed + 0.75;
    return QRectF(rect()).adjusted(inset, inset, -inset, -inset);
}

void RUKMenuCardItem::setHovered(bool hovered) {
    if (hovered == hovered_) {
        return;
    }
    hovered_ = hovered;
    // If the animation is still running, the new direction turns it round from the point reached
    // and start() changes nothing; if it has stopped, start() plays it from the matching end.
    controller_.setDirection(hovered ? QAbstractAnimation::Forward : QAbstractAnimation::Backward);
    controller_.start();
}

bool RUKMenuCardItem::event(QEvent* event) {
    // The cards are made anew after every move: a card lit under a pointer at rest, where the card
    // just clicked was, would read as chosen.
    if (hover_.track(event)) {
        const std::optional<QPointF>& at = hover_.position();
        setHovered(at && box().contains(*at));
    }
    return QWidget::event(event);
}

void RUKMenuCardItem::mousePressEvent(QMouseEvent* event) {
    // QWidget ignores presses by default, which would pass them to the parent; accepting one makes
    // sure the release comes here.
    event->accept();
}

void RUKMenuCardItem::mouseReleaseEvent(QMouseEvent* event) {
    // Tests the box, not the widget, since the bleed around it is not part of the card. Dragging
    // off the card before releasing cancels the click.
    if (event->button() != Qt::LeftButton || !box().contains(event->position())) {
        return;
    }
    spawn(selectedAppDrawerMenu().moveToWidget(entry_.page));
}

void RUKMenuCardItem::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
        spawn(selectedAppDrawerMenu().moveToWidget(entry_.page));
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace qv
