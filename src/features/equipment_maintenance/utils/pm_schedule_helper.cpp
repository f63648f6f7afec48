#include "features/equipment_maintenance/utils/pm_schedule_helper.h"

#include <QDate>
#include <algorithm>

namespace qv {

namespace {

bool isWeekend(QDate day) { return day.dayOfWeek() >= Qt::Saturday; }

bool isHoliday(QDate day, const QList<HolidayModel>& holidays) {
    return std::any_of(holidays.begin(), holidays.end(), [day](const HolidayModel& h) {
        return h.year == day.year() && h.month == day.month() && h.day == day.day();
    });
}

// Whether a repeating rule falls on a day on or after its start day.
bool ruleFallsOn(const EmPMScheduleModel& s, qint64 n, QDate start, QDate day) {
    const qint64 k = start.daysTo(day);
    const QString& kind = s.recurrenceType;
    if (kind == u"Daily") {
        return s.runOnWeekdays ? !isWeekend(day) : k % n == 0;
    }
    if (kind == u"Weekly") {
        return s.weekDays.contains(day.dayOfWeek()) && (k / 7) % n == 0;
    }
    if (kind == u"Monthly") {
        const qint64 months = qint64(day.year() - start.year()) * 12 + day.month() - start.month();
        return day.day() == s.monthDay && months % n == 0;
    }
    if (kind == u"Yearly") {
        return day.month() == s.yearMonth && day.day() == s.yearDay;
    }
    return false;
}

} // namespace

std::pair<DateTime, DateTime> PmScheduleHelper::currentWeekBounds(const DateTime& date) {
    const QDate day = date.toLocal().date();
    const QDate monday = day.addDays(1 - day.dayOfWeek());
    const QDate sunday = monday.addDays(6);
    return {DateTime::fromDate(monday),
            DateTime::fromParts(sunday.year(), sunday.month(), sunday.day(), 23, 59, 59)};
}

QList<DateTime> PmScheduleHelper::_rawOccurrences(const EmPMScheduleModel& schedule, const DateTime& from,
                                                  const DateTime& to) {
    const QDate start = schedule.startDate.toLocal().date();
    if (!start.isValid() || !from.isValid() || !to.isValid()) {
        return {};
    }
    if (schedule.recurrenceType == u"Once") {
        const DateTime startDay = DateTime::fromDate(start);
        return from <= startDay && startDay <= to ? QList<DateTime>{startDay} : QList<DateTime>();
    }
    const qint64 n = interval(schedule);
    const QDate last = to.toLocal().date();
    QList<DateTime> days;
    for (QDate day = std::max(from.toLocal().date(), start); day <= last; day = day.addDays(1)) {
        if (ruleFallsOn(schedule, n, start, day)) {
            days.append(DateTime::fromDate(day));
        }
    }
    return days;
}

QList<DateTime> PmScheduleHelper::occurrencesInWeek(const EmPMScheduleModel& schedule, const DateTime& date,
                                                    const QList<HolidayModel>& holidays) {
    const auto [monday, sunday] = currentWeekBounds(date);
    QList<DateTime> days = _rawOccurrences(schedule, monday, sunday);
    for (DateTime& day : days) {
        day = nextWorkingDay(day, holidays);
    }
    return days;
}

DateTime PmScheduleHelper::nextWorkingDay(const DateTime& date, const QList<HolidayModel>& holidays) {
    QDate day = date.toLocal().date();
    if (!day.isValid()) {
        return {};
    }
    while (isWeekend(day) || isHoliday(day, holidays)) {
        day = day.addDays(1);
    }
    return DateTime::fromDate(day);
}

qint64 PmScheduleHelper::interval(const EmPMScheduleModel& schedule) {
    return std::max<qint64>(schedule.intervalValue, 1);
}

} // namespace qv
