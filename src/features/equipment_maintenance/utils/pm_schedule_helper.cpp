#include "features/equipment_maintenance/utils/pm_schedule_helper.h"

#include <QDate>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <string>

namespace qv {

namespace {

// The rule kinds, told apart once per call rather than once per day.
enum class Kind { once, daily, weekly, monthly, yearly, unknown };

Kind kindOf(const QString& kind) {
    if (kind == u"Once") {
        return Kind::once;
    }
    if (kind == u"Daily") {
        return Kind::daily;
    }
    if (kind == u"Weekly") {
        return Kind::weekly;
    }
    if (kind == u"Monthly") {
        return Kind::monthly;
    }
    return kind == u"Yearly" ? Kind::yearly : Kind::unknown;
}

bool isWeekend(QDate day) { return day.dayOfWeek() >= Qt::Saturday; }

bool isHoliday(QDate day, const QList<HolidayModel>& holidays) {
    const int year = day.year();
    const int month = day.month();
    const int dayOfMonth = day.day();
    return std::any_of(holidays.begin(), holidays.end(), [&](const HolidayModel& h) {
        return h.year == year && h.month == month && h.day == dayOfMonth;
    });
}

QDate nextWorkingDate(QDate day, const QList<HolidayModel>& holidays) {
    while (isWeekend(day) || isHoliday(day, holidays)) {
        day = day.addDays(1);
    }
    return day;
}

// Whether a repeating rule falls on a day on or after its start day.
bool ruleFallsOn(const EmPMScheduleModel& s, Kind kind, qint64 n, QDate start, QDate day) {
    const qint64 k = start.daysTo(day);
    switch (kind) {
    case Kind::daily:
        return s.runOnWeekdays ? !isWeekend(day) : k % n == 0;
    case Kind::weekly:
        return s.weekDays.contains(day.dayOfWeek()) && (k / 7) % n == 0;
    case Kind::monthly: {
        const qint64 months = qint64(day.year() - start.year()) * 12 + day.month() - start.month();
        return day.day() == s.monthDay && months % n == 0;
    }
    case Kind::yearly:
        return day.month() == s.yearMonth && day.day() == s.yearDay;
    case Kind::once:
    case Kind::unknown:
        break;
    }
    return false;
}

// The days from `first` to `last` on which a repeating rule that starts on `start` falls.
QList<QDate> repeatingDays(const EmPMScheduleModel& s, Kind kind, QDate start, QDate first, QDate last) {
    QList<QDate> days;
    if (kind == Kind::unknown) {
        return days;
    }
    const qint64 n = PmScheduleHelper::interval(s);
    for (QDate day = std::max(first, start); day <= last; day = day.addDays(1)) {
        if (ruleFallsOn(s, kind, n, start, day)) {
            days.append(day);
        }
    }
    return days;
}

QDate mondayOf(QDate day) { return day.addDays(1 - day.dayOfWeek()); }

// The local midnights of calendar days, remembered for a second on this thread: a local-time
// conversion asks the C library, which looks at the zone file each time, and the week's rules of many
// schedules meet the same few days. A change of TZ empties it at once.
class LocalDays {
public:
    static LocalDays& current() {
        thread_local LocalDays days;
        days.refresh();
        return days;
    }

    // DateTime::fromDate(day).
    DateTime midnight(QDate day) {
        Entry& entry = entries_[std::size_t(day.toJulianDay()) % entries_.size()];
        if (!entry.filled || entry.day != day) {
            entry = {day, DateTime::fromDate(day), true};
        }
        return entry.midnight;
    }

    // The local calendar day of an instant: the day whose midnight is the last one at or before it.
    QDate dateOf(const DateTime& at) {
        if (!at.isValid()) {
            return {};
        }
        constexpr qint64 kUsPerDay = 86'400'000'000;
        const qint64 us = at.microsecondsSinceEpoch();
        // The local day is the UTC day or one either side (offsets stay within a day).
        QDate day = QDate(1970, 1, 1).addDays(us / kUsPerDay - (us % kUsPerDay < 0 ? 1 : 0));
        for (int step = 0; step < 3; ++step) {
            const DateTime start = midnight(day);
            const DateTime next = midnight(day.addDays(1));
            if (!start.isValid() || !next.isValid()) {
                break;
            }
            if (at < start) {
                day = day.addDays(-1);
            } else if (at >= next) {
                day = day.addDays(1);
            } else {
                return day;
            }
        }
        return at.toLocal().date();
    }

private:
    struct Entry {
        QDate day;
        DateTime midnight;
        bool filled = false;
    };

    void refresh() {
        const auto now = std::chrono::steady_clock::now();
        const char* zone = std::getenv("TZ");
        const bool zoneChanged = (zone != nullptr) != hasZone_ || (zone != nullptr && zone_ != zone);
        if (zoneChanged || now - filledAt_ > std::chrono::seconds(1)) {
            entries_ = {};
            hasZone_ = zone != nullptr;
            zone_ = zone ? zone : "";
            filledAt_ = now;
        }
    }

    std::array<Entry, 512> entries_{};
    bool hasZone_ = false;
    std::string zone_;
    std::chrono::steady_clock::time_point filledAt_{};
};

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
    for (const QDate day : repeatingDays(schedule, kind, start, from.toLocal().date(), to.toLocal().date())) {
        days.append(DateTime::fromDate(day));
    }
    return days;
}

QList<DateTime> PmScheduleHelper::occurrencesInWeek(const EmPMScheduleModel& schedule, const DateTime& date,
                                                    const QList<HolidayModel>& holidays) {
    // The week's days are calendar days: the whole rule runs on QDate, and each day it keeps becomes a
    // local midnight once, at the end.
    LocalDays& local = LocalDays::current();
    const QDate start = local.dateOf(schedule.startDate);
    const QDate monday = mondayOf(local.dateOf(date));
    if (!start.isValid() || !monday.isValid()) {
        return {};
    }
    const Kind kind = kindOf(schedule.recurrenceType);
    const QDate sunday = monday.addDays(6);
    const QList<QDate> days = kind == Kind::once
                                  ? (monday <= start && start <= sunday ? QList<QDate>{start} : QList<QDate>())
                                  : repeatingDays(schedule, kind, start, monday, sunday);
    QList<DateTime> moved;
    moved.reserve(days.size());
    for (const QDate day : days) {
        moved.append(local.midnight(nextWorkingDate(day, holidays)));
    }
    return moved;
}

DateTime PmScheduleHelper::nextWorkingDay(const DateTime& date, const QList<HolidayModel>& holidays) {
    const QDate day = date.toLocal().date();
    return day.isValid() ? DateTime::fromDate(nextWorkingDate(day, holidays)) : DateTime();
}

qint64 PmScheduleHelper::interval(const EmPMScheduleModel& schedule) {
    return std::max<qint64>(schedule.intervalValue, 1);
}

} // namespace qv
