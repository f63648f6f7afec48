/*
 * Draws a short text on a rounded pill whose size follows from the text, the font and the padding.
 * The two subclasses only translate an order status or priority into a label and colour pair and
 * choose their measures. The base constructor stores that look, sizeHint() computes the pill size,
 * and paintEvent() uses the same size, so layout and drawing agree.
 */
#include "features/order_fulfillment/widgets/of_badge.h"

#include "widgets/elements/text_fit.h"
#include "widgets/theme/app_fonts.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace qv {

// The QLabel base is initialised before the members, so the label text is read before look is
// moved from. Plain text format keeps Qt from interpreting markup in a label.
OFBadge::OFBadge(Look look, int paddingX, int paddingY, int pixelSize, QWidget* parent)
    : QLabel(look.label, parent)
    , look_(std::move(look))
    , paddingX_(paddingX)
    , paddingY_(paddingY) {
    setTextFormat(Qt::PlainText);
    setFont(AppFonts::font(Typeface::nunitoSans, pixelSize, 700));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize OFBadge::sizeHint() const {
    // Padding counts on both sides: text 50 wide with a paddingX of 10 gives 70. A font height of
    // 15.4 is rounded up to 16, so with a paddingY of 4 the result is 24.
    return {fittedTextWidth(font(), text()) + 2 * paddingX_, int(std::ceil(QFontMetricsF(font()).height())) + 2 * paddingY_};
}

void OFBadge::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QSize size = sizeHint();
    // The pill keeps its natural height and is centred in a taller widget: 30 high with a hint of
    // 24 puts it at y 3. It starts at the left edge and is never wider than the widget.
    const QRectF pill(0, (height() - size.height()) / 2.0, std::min(width(), size.width()), size.height());
    QPainterPath path;
    path.addRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    p.fillPath(path, look_.background);
    p.setPen(look_.foreground);
    p.setFont(font());
    p.drawText(pill, Qt::AlignCenter, text());
}

OFStatusBadge::OFStatusBadge(RukOrderStatusType status, QWidget* parent)
    : OFBadge(lookOf(status), 10, 4, 11, parent) {
    setObjectName(QStringLiteral("ofStatusBadge"));
}

// Assigned and reassigned share one colour pair, as do shipped and completed, so only the label
// tells them apart.
OFBadge::Look OFStatusBadge::lookOf(RukOrderStatusType status) {
    switch (status) {
    case RukOrderStatusType::draft:
        return {status.label(), QColor(0xFFD9FCE9), QColor(0xFF89F1E0)};
    case RukOrderStatusType::submitted:
        return {status.label(), QColor(0xFFE3F2FD), QColor(0xFF1565C0)};
    case RukOrderStatusType::assigned:
        return {status.label(), QColor(0xFFFFF3E0), QColor(0xFFE65100)};
    case RukOrderStatusType::reassigned:
        return {status.label(), QColor(0xFFFFF3E0), QColor(0xFFE65100)};
    case RukOrderStatusType::processing:
        return {status.label(), QColor(0xFFFCE4EC), QColor(0xFFC62828)};
    case RukOrderStatusType::shipped:
        return {status.label(), QColor(0xFFE8F5E9), QColor(0xFF2E7D32)};
    case RukOrderStatusType::completed:
        return {status.label(), QColor(0xFFE8F5E9), QColor(0xFF2E7D32)};
    case RukOrderStatusType::returned:
        return {status.label(), QColor(0xFFF3E5F5), QColor(0xFF6A1B9A)};
    case RukOrderStatusType::cancelled:
        return {status.label(), QColor(0xFFDBDBDB), QColor(Qt::black)};
    }
    // A value matching no case looks like a draft. The recursion ends after one step because draft
    // has its own case.
    return lookOf(RukOrderStatusType::draft);
}

OFPriorityBadge::OFPriorityBadge(RukOrderPriorityType priority, QWidget* parent)
    : OFBadge(lookOf(priority), 8, 3, 10, parent) {
    setObjectName(QStringLiteral("ofPriorityBadge"));
}

OFBadge::Look OFPriorityBadge::lookOf(RukOrderPriorityType priority) {
    switch (priority) {
    case RukOrderPriorityType::none:
        return {priority.label(), QColor(0xFFECEFF1), QColor(0xFFABB6BD)};
    case RukOrderPriorityType::normal:
        return {priority.label(), QColor(0xFFECEFF1), QColor(0xFF357B9E)};
    case RukOrderPriorityType::rush:
        return {priority.label(), QColor(0xFFFFF3E0), QColor(0xFFE65100)};
    case RukOrderPriorityType::urgent:
        return {priority.label(), QColor(0xFFFFEBEE), QColor(0xFFC62828)};
    }
    // Unmatched values fall back to the look of none, which has its own case above.
    return lookOf(RukOrderPriorityType::none);
}

} // namespace qv
