/*
 * Makes the cells shared by the wide and the narrow order row, and paints the background of both.
 * Each function returns a new widget with the given parent, which owns it; priorityBadge may
 * return null instead. Texts go into elided labels, so long order data is shortened rather than
 * widening the row.
 */
#include "features/order_fulfillment/widgets/of_order_cells.h"

#include "features/order_fulfillment/widgets/of_badge.h"
#include "features/order_fulfillment/widgets/of_row_style.h"
#include "widgets/elements/elided_label.h"
#include "widgets/elements/time_ago_widget.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/current_theme.h"

#include <QPainter>

namespace qv::of_order_cells {

QLabel* reference(const RukOrderModel& order, QWidget* parent) {
    auto* label = new ElidedLabel(order.referenceNumber, parent);
    label->setObjectName(QStringLiteral("ofCellReference"));
    label->setFont(AppFonts::font(Typeface::barlowCondensed, 16, 700));
    QPalette palette = label->palette();
    // The colour is copied into the palette when the label is made; it is not read again at paint
    // time.
    palette.setColor(QPalette::WindowText, CurrentTheme::instance().theme().colors.primary);
    label->setPalette(palette);
    return label;
}

QLabel* textOr(const QString& text, const QString& fallback, QWidget* parent) {
    auto* label = new ElidedLabel(text.isEmpty() ? fallback : text, parent);
    // The style depends on `text`, not on the fallback: a dash passed as `text` stays upright and
    // unmuted, while the same dash as `fallback` is muted and italic.
    if (text.isEmpty()) {
        QFont italic = label->font();
        italic.setItalic(true);
        label->setFont(italic);
        of_row_style::setMuted(label);
    }
    return label;
}

QWidget* created(const RukOrderModel& order, QWidget* parent) {
    if (!order.createdDate) {
        // An unnamed blank widget rather than null, so callers can add the result to a layout
        // without a check.
        return new QWidget(parent);
    }
    auto* age = new TimeAgoWidget(order.createdDate->toIso8601(), parent);
    age->setObjectName(QStringLiteral("ofCellCreated"));
    return age;
}

QWidget* priorityBadge(const RukOrderModel& order, QWidget* parent) {
    const RukOrderPriorityType priority = RukOrderPriorityType::fromId(order.priority);
    if (priority == RukOrderPriorityType::none) {
        // Callers must test for null: the wide row puts a dash there, the narrow one leaves the
        // chip out.
        return nullptr;
    }
    return new OFPriorityBadge(priority, parent);
}

QWidget* statusBadge(const RukOrderModel& order, QWidget* parent) {
    return new OFStatusBadge(RukOrderStatusType::fromId(order.orderStatus), parent);
}

void paintRow(QPainter& painter, const QWidget& row, bool highlighted) {
    // The tint goes first so that the divider is drawn over it and stays visible on a highlighted
    // row.
    if (highlighted) {
        painter.fillRect(row.rect(), of_row_style::highlight());
    }
    painter.setPen(QPen(CurrentTheme::instance().theme().divider.color, 1));
    // The last pixel line inside the widget; at y = height() it would fall outside and be clipped.
    painter.drawLine(0, row.height() - 1, row.width(), row.height() - 1);
}

} // namespace qv::of_order_cells
