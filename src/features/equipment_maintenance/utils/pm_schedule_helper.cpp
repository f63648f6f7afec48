#include "features/equipment_maintenance/utils/pm_schedule_helper.h"

#include "core/time/local_zone.h"

#include <QDate>
#include <QLatin1StringView>
#include <algorithm>
#include <array>

namespace qv {

namespace {

// The rule kinds, told apart once per call rather than once per day.
enum class Kind { once, daily, weekly, monthly, yearly, unknown };

// The lengths first: most names differ in length, and a Latin-1 literal's is known without counting.
bool kindNamed(const QString& kind, QLatin1StringView name) {
    return kind.size() == name.size() && kind == name;
}

Kind kindOf(const QString& kind) {
    if (kindNamed(kind, QLatin1StringView("Once"))) {
        return Kind::once;
    }
    if (kindNamed(kind, QLatin1StringView("Daily"))) {
        return Kind::daily;
    }
    if (kindNamed(kind, QLatin1StringView("Weekly"))) {
        return Kind::weekly;
    }
    if (kindNamed(kind, QLatin1StringView("Monthly"))) {
        return Kind::monthly;
    }
    return kindNamed(kind, QLatin1StringView("Yearly")) ? Kind::yearly : Kind::unknown;
}

// A calendar day with its fields worked out once: QDate's year(), month() and day() each derive
// them from the Julian day again, and the rules read them for every day they look at.
struct CalendarDay {
    qint64 jd = 0;
    int year = 0;
    int month = 0;
    int day = 0;
    int weekday = 0; // 1 = Monday .. 7 = Sunday

    static CalendarDay of(QDate date) {
        CalendarDay d{date.toJulianDay(), 0, 0, 0, date.dayOfWeek()};
        date.getDate(&d.year, &d.month, &d.day);
        return d;
    }
    // No month has fewer than 28 days; at a month's end the calendar says what follows.
    CalendarDay next() const {
        return day < 28 ? CalendarDay{jd + 1, year, month, day + 1, weekday % 7 + 1}
                        : of(QDate::fromJulianDay(jd + 1));
    }
    QDate date() const { return QDate::fromJulianDay(jd); }
    bool isWeekend() const { return weekday >= Qt::Saturday; }
};

bool isHoliday(const CalendarDay& day, const QList<HolidayModel>& holidays) {
    return std::any_of(holidays.begin(), holidays.end(), [&](const HolidayModel& h) {
        return h.year == day.year && h.month == day.month && h.day == day.day;
    });
}

CalendarDay workingDayFrom(CalendarDay day, const QList<HolidayModel>& holidays) {
    while (day.isWeekend() || isHoliday(day, holidays)) {
        day = day.next();
    }
    return day;
}

// A repeating rule with what it compares read once per call.
class RepeatingRule {
public:
    RepeatingRule(const EmPMScheduleModel& s, Kind kind, const CalendarDay& start)
        : s_(s)
        , kind_(kind)
        , n_(PmScheduleHelper::interval(s))
        , start_(start) {
        for (const qint64 weekday : s.weekDays) {
            if (weekday >= 1 && weekday <= 7) {
                weekdays_ |= 1U << weekday;
            }
        }
    }

    // Whether the rule falls on a day on or after its start day.
    bool fallsOn(const CalendarDay& day) const {
        const qint64 k = day.jd - start_.jd;
        switch (kind_) {
        case Kind::daily:
            return s_.runOnWeekdays ? !day.isWeekend() : k % n_ == 0;
        case Kind::weekly:
            return (weekdays_ & (1U << day.weekday)) != 0 && (k / 7) % n_ == 0;
        case Kind::monthly: {
            const qint64 months = qint64(day.year - start_.year) * 12 + day.month - start_.month;
            return day.day == s_.monthDay && months % n_ == 0;
        }
        case Kind::yearly:
            return day.month == s_.yearMonth && day.day == s_.yearDay;
        case Kind::once:
        case Kind::unknown:
            break;
        }
        return false;
    }

private:
    const EmPMScheduleModel& s_;
    Kind kind_;
    qint64 n_;
    CalendarDay start_;
    unsigned weekdays_ = 0; // bit d set for weekday d
};

// Calls `use` with each day from `first` to `last` on which the schedule falls, in order.
template <typename Use>
void forEachRuleDay(const EmPMScheduleModel& s, Kind kind, QDate start, QDate first, QDate last, Use&& use) {
    if (kind == Kind::unknown) {
        return;
    }
    const CalendarDay startDay = CalendarDay::of(start);
    if (kind == Kind::once) {
        if (first <= start && start <= last) {
            use(startDay);
        }
        return;
    }
    const RepeatingRule rule(s, kind, startDay);
    const qint64 lastJd = last.toJulianDay();
    for (CalendarDay day = first > start ? CalendarDay::of(first) : startDay; day.jd <= lastJd;
         day = day.next()) {
        if (rule.fallsOn(day)) {
            use(day);
        }
    }
}

QDate mondayOf(QDate day) {
    return day.addDays(1 - day.dayOfWeek());
}

} // namespace

std::pair<DateTime, DateTime> PmScheduleHelper::currentWeekBounds(const DateTime& date) {
    const QDate monday = mondayOf(date.toLocal().date());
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
    const Kind kind = kindOf(schedule.recurrenceType);
    if (kind == Kind::once) {
        const DateTime startDay = DateTime::fromDate(start);
        return from <= startDay && startDay <= to ? QList<DateTime>{startDay} : QList<DateTime>();
    }
    QList<DateTime> days;
    forEachRuleDay(schedule, kind, start, from.toLocal().date(), to.toLocal().date(),
                   [&](const CalendarDay& day) { days.append(DateTime::fromDate(day.date())); });
    return days;
}

namespace {

// Calls `use` with each rule day of the date's week and the working day it moves to, as Julian days,
// in order; false when the schedule has no start or the date is none.
template <typename Use>
bool forEachWeekOccurrence(const EmPMScheduleModel& schedule, const DateTime& date,
                           const QList<HolidayModel>& holidays, Use&& use) {
    // The week's days are calendar days: the whole rule runs on them, and each day it keeps becomes the
    // local instant it starts at once, at the end, all in the one zone in force.
    const LocalZone& zone = LocalZone::inForce();
    const QDate start = zone.dateOf(schedule.startDate);
    const QDate monday = mondayOf(zone.dateOf(date));
    if (!start.isValid() || !monday.isValid()) {
        return false;
    }
    forEachRuleDay(schedule, kindOf(schedule.recurrenceType), start, monday, monday.addDays(6),
                   [&](const CalendarDay& day) { use(day.jd, workingDayFrom(day, holidays).jd); });
    return true;
}

} // namespace

QList<DateTime> PmScheduleHelper::occurrencesInWeek(const EmPMScheduleModel& schedule, const DateTime& date,
                                                    const QList<HolidayModel>& holidays) {
    std::array<qint64, 7> kept{}; // a week holds at most seven rule days
    std::size_t count = 0;
    forEachWeekOccurrence(schedule, date, holidays, [&](qint64, qint64 moved) { kept[count++] = moved; });
    if (count == 0) {
        return {};
    }
    const LocalZone& zone = LocalZone::inForce();
    QList<DateTime> moved;
    moved.reserve(qsizetype(count));
    for (std::size_t i = 0; i < count; ++i) {
        moved.append(zone.startOf(QDate::fromJulianDay(kept[i])));
    }
    return moved;
}

QList<PmScheduleHelper::Occurrence>
PmScheduleHelper::occurrencesWithDueDates(const EmPMScheduleModel& schedule, const DateTime& date,
                                          const QList<HolidayModel>& holidays) {
    QList<Occurrence> occurrences;
    const LocalZone& zone = LocalZone::inForce();
    forEachWeekOccurrence(schedule, date, holidays, [&](qint64 due, qint64 moved) {
        occurrences.append(
            Occurrence{zone.startOf(QDate::fromJulianDay(due)), zone.startOf(QDate::fromJulianDay(moved))});
    });
    return occurrences;
}

DateTime PmScheduleHelper::nextWorkingDay(const DateTime& date, const QList<HolidayModel>& holidays) {
    const QDate day = date.toLocal().date();
    return day.isValid() ? DateTime::fromDate(workingDayFrom(CalendarDay::of(day), holidays).date())
                         : DateTime();
}

qint64 PmScheduleHelper::interval(const EmPMScheduleModel& schedule) {
    return std::max<qint64>(schedule.intervalValue, 1);
}

} // namespace qv
