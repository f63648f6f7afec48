#include "features/equipment_maintenance/utils/pm_schedule_helper.h"
#include "support/scoped_time_zone.h"

#include <gtest/gtest.h>

using namespace qv;

namespace {

// The rule read straight off its definition, one QDate at a time with QDate's own calendar fields,
// each kept day moved past weekends and holidays and only then made a local midnight.
bool plainRuleFallsOn(const EmPMScheduleModel& s, QDate start, QDate day) {
    const qint64 n = PmScheduleHelper::interval(s);
    const qint64 k = start.daysTo(day);
    const QString& kind = s.recurrenceType;
    if (kind == u"Daily") {
        return s.runOnWeekdays ? day.dayOfWeek() < 6 : k % n == 0;
    }
    if (kind == u"Weekly") {
        return s.weekDays.contains(day.dayOfWeek()) && (k / 7) % n == 0;
    }
    if (kind == u"Monthly") {
        const qint64 months = qint64(day.year() - start.year()) * 12 + day.month() - start.month();
        return day.day() == s.monthDay && months % n == 0;
    }
    return kind == u"Yearly" && day.month() == s.yearMonth && day.day() == s.yearDay;
}

QDate plainWorkingDay(QDate day, const QList<HolidayModel>& holidays) {
    const auto closed = [&](QDate d) {
        return std::any_of(holidays.begin(), holidays.end(),
                           [&](const HolidayModel& h) { return QDate(h.year, h.month, h.day) == d; });
    };
    while (day.dayOfWeek() > 5 || closed(day)) {
        day = day.addDays(1);
    }
    return day;
}

QList<DateTime> plainWeek(const EmPMScheduleModel& s, const DateTime& at,
                          const QList<HolidayModel>& holidays) {
    const QDate start = s.startDate.toLocal().date();
    const QDate day = at.toLocal().date();
    const QDate monday = day.addDays(1 - day.dayOfWeek());
    QList<DateTime> out;
    for (QDate d = monday; d <= monday.addDays(6); d = d.addDays(1)) {
        const bool falls =
            s.recurrenceType == u"Once" ? d == start : d >= start && plainRuleFallsOn(s, start, d);
        if (falls) {
            out.append(DateTime::fromDate(plainWorkingDay(d, holidays)));
        }
    }
    return out;
}

// Kinds, intervals (0 and below count as 1), weekday lists with values out of range, month days up to
// 32, start days at any hour, local and UTC, over several years.
EmPMScheduleModel variedSchedule(int i) {
    static const char* const kinds[] = {"Once",   "Daily", "Weekly", "Monthly",
                                        "Yearly", "Daily", "Hourly", "Weekly"};
    EmPMScheduleModel s;
    s.recurrenceType = QString::fromLatin1(kinds[i % 8]);
    s.intervalValue = (i / 8) % 6 - 1;
    s.runOnWeekdays = (i / 3) % 5 == 0;
    s.weekDays = {1 + i % 7, 1 + (i * 5 + 3) % 9, (i / 7) % 8};
    s.monthDay = 1 + (i / 3) % 32;
    s.yearMonth = 1 + (i / 5) % 13;
    s.yearDay = 1 + (i / 2) % 31;
    const QDate start = QDate(2022, 1, 1).addDays((i * 97) % 1600);
    s.startDate = DateTime::fromParts(start.year(), start.month(), start.day(), (i * 5) % 24, (i * 17) % 60,
                                      0, 0, 0, i % 3 == 0 ? DateTime::Spec::Utc : DateTime::Spec::Local);
    return s;
}

// Local texts with the instants, as a repeated hour has two of them.
QStringList instants(const QList<DateTime>& values) {
    QStringList out;
    for (const auto& v : values) {
        out.append(v.isValid() ? v.toIso8601() + QStringLiteral("=%1").arg(v.microsecondsSinceEpoch())
                               : QStringLiteral("invalid"));
    }
    return out;
}

// Two closed days a month and the turns of the year, 2022 to 2027.
QList<HolidayModel> closedDays() {
    QList<HolidayModel> closed;
    for (int y = 2022; y <= 2027; ++y) {
        for (int m = 1; m <= 12; ++m) {
            closed.append(HolidayModel{m, "Closed", y, m, 1 + (m * 5 + y) % 28, ""});
            closed.append(HolidayModel{m, "Closed", y, m, 2 + (m * 5 + y) % 28, ""});
        }
        closed.append(HolidayModel{1, "Closed", y, 12, 31, ""});
        closed.append(HolidayModel{1, "Closed", y, 3, 1, ""});
    }
    return closed;
}

// Calls `check(schedule number, schedule, holidays, a time in the week)` for 120 varied schedules over
// weeks from 2022 to 2026, at varied days and hours, until it returns false.
template <typename Check> void forVariedWeeks(Check&& check) {
    const QList<HolidayModel> closed = closedDays();
    for (int i = 0; i < 120; ++i) {
        const auto s = variedSchedule(i);
        const auto& holidays = i % 2 ? closed : QList<HolidayModel>{};
        for (int w = 0; w < 260; w += 1 + i % 7) {
            const DateTime at =
                DateTime::fromParts(2022, 1, 3, (w * 7) % 24, 30).addDays(w * 7 + (i + w) % 7);
            if (!check(i, s, holidays, at)) {
                return;
            }
        }
    }
}

// A failed week, spelled out.
bool sameWeek(const char* zone, int schedule, const DateTime& at, const QStringList& expected,
              const QStringList& actual) {
    EXPECT_EQ(expected, actual) << zone << ", schedule " << schedule << ", " << at.toIso8601().toStdString()
                                << ": expected " << expected.join(' ').toStdString() << ", got "
                                << actual.join(' ').toStdString();
    return expected == actual;
}

} // namespace

// Many schedules over years of weeks give the plain rule's days, in zones whose clocks change at
// midnight (a day without its midnight, a midnight that comes twice) or by half an hour.
TEST(PmWeekRule, SameDaysAsThePlainRule) {
    for (const char* zone : {"America/Santiago", "Australia/Lord_Howe", "America/Havana", "Europe/Berlin"}) {
        test::ScopedTimeZone inZone(zone);
        forVariedWeeks(
            [&](int i, const EmPMScheduleModel& s, const QList<HolidayModel>& holidays, const DateTime& at) {
                return sameWeek(zone, i, at, instants(plainWeek(s, at, holidays)),
                                instants(PmScheduleHelper::occurrencesInWeek(s, at, holidays)));
            });
    }
}

// On ordinary days, whose midnight and the next lie 24 hours apart, the week's days are the C library's
// local midnights of the plain rule's dates, as they always were.
TEST(PmWeekRule, OrdinaryDaysAreTheCLibrarysMidnights) {
    constexpr qint64 kMsPerDay = 86'400'000;
    const auto libraryMidnight = [](QDate day) {
        const QDateTime midnight(day, QTime(0, 0), Qt::LocalTime);
        return midnight.isValid() ? midnight.toMSecsSinceEpoch() : -1;
    };
    for (const char* zone : {"Europe/Berlin", "America/Havana"}) {
        test::ScopedTimeZone inZone(zone);
        int compared = 0;
        forVariedWeeks(
            [&](int i, const EmPMScheduleModel& s, const QList<HolidayModel>& holidays, const DateTime& at) {
                const QList<DateTime> days = PmScheduleHelper::occurrencesInWeek(s, at, holidays);
                QStringList expected;
                for (const DateTime& day : plainWeek(s, at, holidays)) {
                    const qint64 midnight = libraryMidnight(day.date());
                    if (midnight < 0 || libraryMidnight(day.date().addDays(1)) - midnight != kMsPerDay) {
                        return true; // not an ordinary day
                    }
                    expected.append(day.date().toString(Qt::ISODate) + QStringLiteral("=%1").arg(midnight));
                }
                QStringList actual;
                for (const DateTime& day : days) {
                    actual.append(day.date().toString(Qt::ISODate) +
                                  QStringLiteral("=%1").arg(day.microsecondsSinceEpoch() / 1000));
                }
                ++compared;
                return sameWeek(zone, i, at, expected, actual);
            });
        EXPECT_GT(compared, 5000) << zone;
    }
}
