#pragma once

#include <QColor>
#include <QPixmap>

namespace qv {

// The line icons of the holiday pages.
enum class HolidayGlyph { addCircle, calendar, editCalendar, remove, beach, label, notes, save };

QPixmap holidayPixmap(HolidayGlyph glyph, int logicalSize, const QColor& color, qreal devicePixelRatio = 1.0);

} // namespace qv
