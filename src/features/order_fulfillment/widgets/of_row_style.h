#pragma once

#include "core/time/date_time.h"

#include <QColor>
#include <QString>
#include <optional>

class QWidget;

namespace qv::of_row_style {

// What the fulfillment list elements share: the muted text colour, the hover tint and the date form.
QColor mutedText();
void setMuted(QWidget* widget);
// The primary colour at 6 % over the row, while the pointer is on it.
QColor highlight();
// "Mar 07, 2025" in English whatever the locale; "—" without a date.
QString shortDate(const std::optional<DateTime>& date);
inline const QString kDash = QStringLiteral("—");

} // namespace qv::of_row_style
