#pragma once

#include "features/holiday/model/holiday_model.h"

#include <QDate>
#include <QString>

namespace qv {

// The texts the holiday pages write for dates, always with English names.
namespace holiday_dates {

// The calendar date of the three numbers, out-of-range ones rolled over as ordinary date arithmetic
// does (day 0 is the last day of the month before, month 13 January of the next year).
QDate dateOf(const HolidayModel& holiday);
// "Dec": the badge's month.
QString badgeMonth(const HolidayModel& holiday);
// The description when there is one, else "Friday, December 25, 2026".
QString subtitle(const HolidayModel& holiday);
// "December 14, 2026": the add page's date field.
QString fieldText(const QDate& date);
// "2026-12-14": the payload's "holiday_date".
QString payloadText(const QDate& date);

} // namespace holiday_dates
} // namespace qv
