#pragma once

#include "core/time/date_time.h"
#include "features/equipment_maintenance/model/em_pm_schedule_model.h"
#include "features/holiday/model/holiday_model.h"

#include <QList>
#include <utility>

namespace qv {

// On which days a schedule's rule falls, and where a weekend or holiday moves them. A day is the local
// instant that starts it (DateTime::fromDate); days are counted on the calendar (QDate::daysTo), so a
// clock change in between never shifts one. The rules never read a schedule's end date.
class PmScheduleHelper {
public:
    PmScheduleHelper() = delete;

    // Monday 00:00:00 to Sunday 23:59:59, local, of the week that holds the date.
    static std::pair<DateTime, DateTime> currentWeekBounds(const DateTime& date);
    // The days from `from` to `to` on which the rule falls, ascending, each once.
    static QList<DateTime> _rawOccurrences(const EmPMScheduleModel& schedule, const DateTime& from,
                                           const DateTime& to);
    // The rule's days in the date's week, each moved to its next working day. Nothing is merged: a
    // Saturday and a Sunday both become the next Monday, which may lie in the following week.
    static QList<DateTime> occurrencesInWeek(const EmPMScheduleModel& schedule, const DateTime& date,
                                             const QList<HolidayModel>& holidays);
    // One rule day of the week and the working day it moves to.
    struct Occurrence {
        DateTime due;
        DateTime day;
    };
    // occurrencesInWeek with the rule day each working day came from, in the same order.
    static QList<Occurrence> occurrencesWithDueDates(const EmPMScheduleModel& schedule, const DateTime& date,
                                                     const QList<HolidayModel>& holidays);
    // The first day on or after the date that is no Saturday, Sunday or holiday.
    static DateTime nextWorkingDay(const DateTime& date, const QList<HolidayModel>& holidays);

    // The rule's step (every n days, weeks or months): the interval, 1 when below 1.
    static qint64 interval(const EmPMScheduleModel& schedule);
};

} // namespace qv
