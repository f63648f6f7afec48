#include "features/home/presentation/ruk_menu_card_item.h"

#include "core/async/spawn.h"
#include "features/home/navigation/selected_app_drawer_menu.h"
#include "widgets/theme/app_theme.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace qv {

namespace {

QColor mix(const QColor& a, const QColor& b, qreal t) {
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
                            a.blueF() + (b.blueF() - a.blueF()) * t,
                            a.alphaF() + (b.alphaF() - a.alphaF()) * t);
}

} // namespace

RUKMenuCardItem::RUKMenuCardItem(UserAppDrawerMenuModel entry, QWidget* parent)
    : QWidget(parent)
    , entry_(std::move(entry)) {
    setObjectName(QStringLiteral("rukMenuCardItem"));
    setAccessibleName(entry_.title);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    controller_.setDuration(kAnimationMs);
    controller_.setStartValue(0.0);
    controller_.setEndValue(1.0);
    controller_.setEasingCurve(QEasingCurve::OutCubic);
    connect(&controller_, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
}

qreal RUKMenuCardItem::scale() const {
    const qreal t = controller_.state() == QAbstractAnimation::Running ? controller_.currentValue().toReal()
                                                                       : (hovered_ ? 1.0 : 0.0);
    return 1.0 + (kHoverScale - 1.0) * t;
}

void RUKMenuCardItem::paintEvent(QPaintEvent*) {
    const AppColorScheme& colors = AppTheme::current().colors;
    const qreal t = (scale() - 1.0) / (kHoverScale - 1.0);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Drawn smaller than the widget so the hover growth stays inside it.
    const QRectF full = QRectF(rect()).adjusted(4, 4, -4, -4);
    const QPointF centre = full.center();
    painter.translate(centre);
    painter.scale(scale(), scale());
    painter.translate(-centre);

    const QRectF box = full.adjusted(2, 2, -2, -2);
    QColor shadow = mix(QColor(0, 0, 0, 20), colors.primary, t);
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

void RUKMenuCardItem::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    hovered_ = true;
    controller_.setDirection(QAbstractAnimation::Forward);
    controller_.start();
}

void RUKMenuCardItem::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    hovered_ = false;
    controller_.setDirection(QAbstractAnimation::Backward);
    controller_.start();
}

void RUKMenuCardItem::mousePressEvent(QMouseEvent* event) {
    event->accept();
}

void RUKMenuCardItem::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) {
        return;
    }
    spawn(selectedAppDrawerMenu().moveToWidget(entry_.page));
}

} // namespace qv
