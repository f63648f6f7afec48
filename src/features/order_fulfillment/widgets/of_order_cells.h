#pragma once

#include "features/orders/model/ruk_order_model.h"

class QLabel;
class QWidget;
class QPainter;

namespace qv::of_order_cells {

// The pieces the order rows are made of; order data always in plain-text labels.
QLabel* reference(const RukOrderModel& order, QWidget* parent);
// The text, or `fallback` in muted italics when it is empty.
QLabel* textOr(const QString& text, const QString& fallback, QWidget* parent);
// The age of createdDate, or an empty cell.
QWidget* created(const RukOrderModel& order, QWidget* parent);
// The priority chip, or none for the priority none.
QWidget* priorityBadge(const RukOrderModel& order, QWidget* parent);
QWidget* statusBadge(const RukOrderModel& order, QWidget* parent);
// The row's tint and its bottom line.
void paintRow(QPainter& painter, const QWidget& row, bool highlighted);

} // namespace qv::of_order_cells
