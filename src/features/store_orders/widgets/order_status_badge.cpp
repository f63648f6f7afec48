/*
 * Turns an order status into a pill's two colours and paints that pill with the status label
 * centred in it. setStatus stores the status and its label, while the colours are looked up anew
 * at each paint, so a repaint after a theme change picks up the new scheme. The size hints add the
 * same padding that paintEvent takes off again around the label.
 */
#include "features/store_orders/widgets/order_status_badge.h"

#include "widgets/elements/text_fit.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/app_theme.h"
#include "widgets/theme/color_hsl.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace qv {

OrderStatusColors orderStatusColors(RukOrderStatusType status) {
    const AppColorScheme& c = AppTheme::current().colors;
    // A QColor made from a QRgb ignores the alpha byte, so these pairs are opaque whatever their
    // first two digits say.
    const auto fixed = [](QRgb background, QRgb text) { return OrderStatusColors{QColor(background), QColor(text)}; };
    switch (status) {
    case RukOrderStatusType::draft:
        return {c.surfaceContainerHighest, c.onSurfaceVariant};
    case RukOrderStatusType::submitted:
        return fixed(0xFFE3F2FD, 0xFF1565C0);
    case RukOrderStatusType::assigned:
    case RukOrderStatusType::reassigned:
        return fixed(0xFFFFF3E0, 0xFFE65100);
    case RukOrderStatusType::processing:
        return fixed(0xFFFCE4EC, 0xFFC62828);
    case RukOrderStatusType::shipped:
        return fixed(0xFFE8F5E9, 0xFF2E7D32);
    case RukOrderStatusType::completed:
        return {withAlpha(c.primary, 0.12), c.primary};
    case RukOrderStatusType::returned:
        return fixed(0xFFF3E5F5, 0xFF6A1B9A);
    case RukOrderStatusType::cancelled:
        return {c.errorContainer, c.onErrorContainer};
    }
    // Reached only by a value none of the cases names; the badge then still gets a readable pair
    // from the theme.
    return {c.surface, c.onSurface};
}

OrderStatusBadge::OrderStatusBadge(QWidget* parent)
    : QLabel(parent) {
    setObjectName(QStringLiteral("orderStatusBadge"));
    setTextFormat(Qt::PlainText);
    setFont(AppFonts::font(Typeface::nunitoSans, 11, 700));
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    // The field already starts as draft, but only this call puts the draft label in, so the badge
    // has a text and a width before the first bind.
    setStatus(RukOrderStatusType::draft);
}

QSize OrderStatusBadge::sizeHint() const {
    const QFontMetricsF metrics(font(), this);
    // The height is rounded up so a fraction of a pixel is not lost: ascent 11.5 and descent 3.25
    // make 14.75, so 15, and with 2 above and below 19.
    return {fittedTextWidth(font(), text(), this) + 2 * kPaddingH,
            int(std::ceil(metrics.ascent() + metrics.descent())) + 2 * kPaddingV};
}

QSize OrderStatusBadge::minimumSizeHint() const {
    // Squeezed below its label (a narrow table column), the pill shows it cut with "…".
    return {fittedTextWidth(font(), QStringLiteral("…"), this) + 2 * kPaddingH, sizeHint().height()};
}

void OrderStatusBadge::setStatus(RukOrderStatusType status) {
    status_ = status;
    setText(status.label());
    // The colours depend on the status and not on the text, so the repaint is asked for here and
    // not left to setText.
    update();
}

void OrderStatusBadge::paintEvent(QPaintEvent*) {
    const OrderStatusColors look = colors();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half pixel on each side keeps the smoothed edge of the pill inside the widget.
    const QRectF pill = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(Qt::NoPen);
    p.setBrush(look.background);
    p.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    p.setPen(look.text);
    p.setFont(font());
    const QRect label = rect().adjusted(kPaddingH, kPaddingV, -kPaddingH, -kPaddingV);
    p.drawText(label, Qt::AlignCenter, textInWidth(font(), text(), label.width(), this));
}

} // namespace qv
