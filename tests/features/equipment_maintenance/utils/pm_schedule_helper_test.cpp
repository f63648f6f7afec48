/*
 * Checks how a recurrence rule becomes the days of one week. currentWeekBounds gives the Monday
 * and Sunday, _rawOccurrences applies the rule between them, and occurrencesInWeek then moves days
 * off weekends and holidays with the logic that nextWorkingDay shows alone. Days are counted in
 * local time, so the tests set the time zone themselves and some repeat their cases in others. The
 * results are compared as day texts.
 */
#include "features/equipment_maintenance/utils/pm_schedule_helper.h"
#include "support/scoped_time_zone.h"

#include <gtest/gtest.h>

using namespace qv;

namespace {

// Rule days as "yyyy-MM-dd ddd" texts, so a failure shows the dates.
QStringList ruleDays(const QList<DateTime>& values) {
    QStringList out;
    for (const auto& value : values) {
        // Days counted as blocks of 24 hours would land at 23:00 or 01:00 after a clock change.
        // The suffix added below makes that visible even where the date is still right.
        const bool midnight = value.hour() == 0 && value.minute() == 0 && value.second() == 0;
        // The C locale keeps the day names English whatever default locale is set.
        out.append(QLocale::c().toString(value.date(), QStringLiteral("yyyy-MM-dd ddd")) +
                   (midnight ? QString() : QStringLiteral(" not at midnight")));
    }
    return out;
}

// The cases fill this by position, so the order of the fields matters: {"Yearly", 1, {}, 1, 2, 29}
// means month 2, day 29. A new field belongs at the end, with a default, or the existing cases
// change their meaning.
struct Rule {
    const char* kind;
    qint64 interval = 1;
    QList<qint64> weekDays = {};
    qint64 monthDay = 1;
    qint64 yearMonth = 1;
    qint64 yearDay = 1;
    bool runOnWeekdays = false;
};

// The start date may carry a time of day, and the expected days still fall at midnight.
EmPMScheduleModel ruleSchedule(const Rule& rule, DateTime start) {
    EmPMScheduleModel s;
    s.recurrenceType = QString::fromLatin1(rule.kind);
    s.intervalValue = rule.interval;
    s.weekDays = rule.weekDays;
    s.monthDay = rule.monthDay;
    s.yearMonth = rule.yearMonth;
    s.yearDay = rule.yearDay;
    s.runOnWeekdays = rule.runOnWeekdays;
    s.startDate = start;
    s.endDate = start.addDays(1); // never read by the rules
    return s;
}

DateTime localDay(int y, int m, int d, int h = 0, int min = 0) {
    return DateTime::fromParts(y, m, d, h, min);
}

// The holidays share one id and name, so just the date tells them apart.
HolidayModel closedOn(int y, int m, int d) {
    return HolidayModel{1, "Closed", y, m, d, ""};
}

// Rules run in local time; Berlin has a clock change on the last Sunday of March.
class PmScheduleHelperTest : public ::testing::Test {
    // As a fixture member it is in force before the test body runs, and so before any local date
    // in it is built.
    test::ScopedTimeZone zone_{"Europe/Berlin"};
};

} // namespace

TEST_F(PmScheduleHelperTest, WeekRunsFromMondayToSundayNight) {
    // A Sunday at 23:00 still belongs to the week that began six days earlier, and a Monday at
    // midnight opens its own. The week with 30 March 2025 has a Sunday of 23 hours in Berlin and
    // must still end at 23:59:59. The upper bound is the last whole second, so an occurrence on
    // Sunday evening lies inside.
    const struct {
        DateTime at;
        const char* monday;
        const char* sunday;
    } cases[] = {
        {localDay(2025, 6, 8, 23), "2025-06-02T00:00:00.000", "2025-06-08T23:59:59.000"},
        {localDay(2024, 3, 6, 14), "2024-03-04T00:00:00.000", "2024-03-10T23:59:59.000"},
        {localDay(2024, 3, 4), "2024-03-04T00:00:00.000", "2024-03-10T23:59:59.000"},
        {localDay(2025, 3, 30, 12), "2025-03-24T00:00:00.000", "2025-03-30T23:59:59.000"},
        // A UTC value counts by its local day: Monday 00:30 in Berlin.
        {DateTime::fromParts(2025, 6, 8, 22, 30, 0, 0, 0, DateTime::Spec::Utc), "2025-06-09T00:00:00.000",
         "2025-06-15T23:59:59.000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.at.toIso8601().toStdString());
        const auto [monday, sunday] = PmScheduleHelper::currentWeekBounds(c.at);
        EXPECT_EQ(monday.toIso8601(), c.monday);
        EXPECT_EQ(sunday.toIso8601(), c.sunday);
    }
}

// The same days in Havana, whose clocks change at midnight on other weekends.
TEST_F(PmScheduleHelperTest, RawAndWorkingDaysOfAWeek) {
    for (const char* zone : {"Europe/Berlin", "America/Havana"}) {
        SCOPED_TRACE(zone);
        // Replaces the fixture's Berlin for one pass. It has to come before the table, because
        // localDay builds its values in the zone in force.
        const test::ScopedTimeZone inZone(zone);
        const struct {
            const char* name;
            // Weekly intervals count blocks of seven days from the start date, not calendar weeks.
            // From Wednesday 3 January 2024, 22 January is 19 days on, so block 2, which fits an
            // interval of 2, while 15 January is 12 days on, block 1, and is skipped. A day that a
            // month lacks is dropped, not moved: day 31 gives nothing in April, and 29 February
            // gives nothing in 2027.
            Rule rule;
            // The start is both the earliest possible day and the origin for the interval. Every 3
            // days from 1 January 2024 gives 1, 4, 7, 10 and 13, of which the 10th and 13th fall
            // in the week of the 8th.
            DateTime start;
            // Any day of the wanted week will do. Some cases pass a Friday or a Saturday.
            DateTime week;
            // Days must be counted by date. In Berlin, 29 to 31 March 2025 spans 47 hours, so
            // dividing hours by 24 would give one day instead of two and miss the 31st.
            QStringList raw;
            // Without holidays just Saturdays and Sundays move, to the Monday after, even though
            // that lies past the week. Moved days are not merged: a daily rule lists 12 May twice,
            // once for Saturday and once for Sunday.
            QStringList moved;
        } cases[] = {
            {"daily n 2",
             {"Daily", 2},
             localDay(2025, 5, 1, 15),
             localDay(2025, 5, 5),
             {"2025-05-05 Mon", "2025-05-07 Wed", "2025-05-09 Fri", "2025-05-11 Sun"},
             {"2025-05-05 Mon", "2025-05-07 Wed", "2025-05-09 Fri", "2025-05-12 Mon"}},
            {"daily every day, Saturday and Sunday both to Monday",
             {"Daily"},
             localDay(2025, 1, 1),
             localDay(2025, 5, 5),
             {"2025-05-05 Mon", "2025-05-06 Tue", "2025-05-07 Wed", "2025-05-08 Thu", "2025-05-09 Fri",
              "2025-05-10 Sat", "2025-05-11 Sun"},
             {"2025-05-05 Mon", "2025-05-06 Tue", "2025-05-07 Wed", "2025-05-08 Thu", "2025-05-09 Fri",
              "2025-05-12 Mon", "2025-05-12 Mon"}},
            {"daily n 3 from a Monday",
             {"Daily", 3},
             localDay(2024, 1, 1),
             localDay(2024, 1, 8),
             {"2024-01-10 Wed", "2024-01-13 Sat"},
             {"2024-01-10 Wed", "2024-01-15 Mon"}},
            {"weekdays ignore the interval",
             {"Daily", 5, {}, 1, 1, 1, true},
             localDay(2025, 5, 7),
             localDay(2025, 5, 5),
             {"2025-05-07 Wed", "2025-05-08 Thu", "2025-05-09 Fri"},
             {"2025-05-07 Wed", "2025-05-08 Thu", "2025-05-09 Fri"}},
            {"over the clock change",
             {"Daily", 2},
             localDay(2025, 3, 29),
             localDay(2025, 3, 31),
             {"2025-03-31 Mon", "2025-04-02 Wed", "2025-04-04 Fri", "2025-04-06 Sun"},
             {"2025-03-31 Mon", "2025-04-02 Wed", "2025-04-04 Fri", "2025-04-07 Mon"}},
            {"weekly n 3 falls in block 0",
             {"Weekly", 3, {5}},
             localDay(2025, 1, 6),
             localDay(2025, 1, 10),
             {"2025-01-10 Fri"},
             {"2025-01-10 Fri"}},
            {"weekly n 3 not in block 1",
             {"Weekly", 3, {5}},
             localDay(2025, 1, 6),
             localDay(2025, 1, 17),
             {},
             {}},
            {"weekly n 3 not in block 2",
             {"Weekly", 3, {5}},
             localDay(2025, 1, 6),
             localDay(2025, 1, 24),
             {},
             {}},
            {"weekly n 3 again in block 3",
             {"Weekly", 3, {5}},
             localDay(2025, 1, 6),
             localDay(2025, 1, 31),
             {"2025-01-31 Fri"},
             {"2025-01-31 Fri"}},
            {"weekly blocks count from a Wednesday",
             {"Weekly", 2, {1}},
             localDay(2024, 1, 3),
             localDay(2024, 1, 22),
             {"2024-01-22 Mon"},
             {"2024-01-22 Mon"}},
            {"weekly blocks skip", {"Weekly", 2, {1}}, localDay(2024, 1, 3), localDay(2024, 1, 15), {}, {}},
            {"weekly order of days does not matter",
             {"Weekly", 1, {7, 3}},
             localDay(2025, 1, 1),
             localDay(2025, 5, 5),
             {"2025-05-07 Wed", "2025-05-11 Sun"},
             {"2025-05-07 Wed", "2025-05-12 Mon"}},
            {"weekly without days", {"Weekly", 1, {}}, localDay(2025, 1, 1), localDay(2025, 5, 5), {}, {}},
            {"monthly n 3 day 31 first",
             {"Monthly", 3, {}, 31},
             localDay(2025, 1, 31),
             localDay(2025, 1, 31),
             {"2025-01-31 Fri"},
             {"2025-01-31 Fri"}},
            {"monthly n 3 day 31 in July",
             {"Monthly", 3, {}, 31},
             localDay(2025, 1, 31),
             localDay(2025, 7, 31),
             {"2025-07-31 Thu"},
             {"2025-07-31 Thu"}},
            {"monthly n 3 day 31 never in April",
             {"Monthly", 3, {}, 31},
             localDay(2025, 1, 31),
             localDay(2025, 4, 30),
             {},
             {}},
            {"monthly n 2 skips February",
             {"Monthly", 2, {}, 15},
             localDay(2024, 1, 15),
             localDay(2024, 2, 15),
             {},
             {}},
            {"monthly n 2 falls in March",
             {"Monthly", 2, {}, 15},
             localDay(2024, 1, 15),
             localDay(2024, 3, 15),
             {"2024-03-15 Fri"},
             {"2024-03-15 Fri"}},
            {"yearly 29 February in a leap year",
             {"Yearly", 1, {}, 1, 2, 29},
             localDay(2025, 1, 1),
             localDay(2028, 2, 29),
             {"2028-02-29 Tue"},
             {"2028-02-29 Tue"}},
            {"yearly 29 February otherwise nothing",
             {"Yearly", 1, {}, 1, 2, 29},
             localDay(2025, 1, 1),
             localDay(2027, 3, 1),
             {},
             {}},
            {"once on a Saturday",
             {"Once"},
             localDay(2025, 6, 7, 9),
             localDay(2025, 6, 7),
             {"2025-06-07 Sat"},
             {"2025-06-09 Mon"}},
            {"once on the week's Sunday evening",
             {"Once"},
             localDay(2025, 6, 8, 18),
             localDay(2025, 6, 2),
             {"2025-06-08 Sun"},
             {"2025-06-09 Mon"}},
            {"once in another week", {"Once"}, localDay(2025, 6, 9), localDay(2025, 6, 2), {}, {}},
            {"start after the week", {"Daily"}, localDay(2025, 6, 9), localDay(2025, 6, 2), {}, {}},
            {"interval 0 counts as 1",
             {"Daily", 0},
             localDay(2025, 6, 6),
             localDay(2025, 6, 2),
             {"2025-06-06 Fri", "2025-06-07 Sat", "2025-06-08 Sun"},
             {"2025-06-06 Fri", "2025-06-09 Mon", "2025-06-09 Mon"}},
            {"an unknown kind", {"Hourly"}, localDay(2025, 1, 1), localDay(2025, 6, 2), {}, {}},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            const auto s = ruleSchedule(c.rule, c.start);
            const auto [monday, sunday] = PmScheduleHelper::currentWeekBounds(c.week);
            // Comparing the raw days first separates a mistake in the rule from one in the shift
            // to working days.
            EXPECT_EQ(ruleDays(PmScheduleHelper::_rawOccurrences(s, monday, sunday)), c.raw);
            // Takes a day of the week instead of its bounds. The empty list means no holidays.
            EXPECT_EQ(ruleDays(PmScheduleHelper::occurrencesInWeek(s, c.week, {})), c.moved);
        }
    }
}

TEST_F(PmScheduleHelperTest, NextWorkingDaySkipsWeekendsAndHolidays) {
    // A working day is returned as itself, with its time cut to midnight. Otherwise the search
    // goes on until a day is neither weekend nor holiday: with Friday the 6th and Monday the 9th
    // closed, it passes the weekend between them and ends on Tuesday the 10th. The order of the
    // holidays does not matter, and a holiday counts in its own year alone.
    const struct {
        const char* name;
        DateTime at;
        QList<HolidayModel> holidays;
        const char* day;
    } cases[] = {
        {"a Friday afternoon", localDay(2025, 6, 6, 17, 45), {}, "2025-06-06 Fri"},
        {"a Saturday", localDay(2025, 6, 7, 9), {}, "2025-06-09 Mon"},
        {"a Saturday before a Monday and Tuesday holiday",
         localDay(2025, 6, 7),
         {closedOn(2025, 6, 9), closedOn(2025, 6, 10)},
         "2025-06-11 Wed"},
        {"a Friday holiday before a Monday holiday",
         localDay(2025, 6, 6),
         {closedOn(2025, 6, 9), closedOn(2025, 6, 6)},
         "2025-06-10 Tue"},
        {"a holiday of another year", localDay(2025, 6, 9), {closedOn(2024, 6, 9)}, "2025-06-09 Mon"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ruleDays({PmScheduleHelper::nextWorkingDay(c.at, c.holidays)}), QStringList{c.day});
    }
    // Holidays move the week's occurrences too.
    const auto daily = ruleSchedule({"Daily"}, localDay(2025, 1, 1));
    // Thursday the 5th is closed and moves to Friday, which has its own occurrence, so Friday
    // appears twice. Saturday and Sunday both move to Monday the 9th, and the total stays at
    // seven.
    EXPECT_EQ(
        ruleDays(PmScheduleHelper::occurrencesInWeek(daily, localDay(2025, 6, 4), {closedOn(2025, 6, 5)})),
        (QStringList{"2025-06-02 Mon", "2025-06-03 Tue", "2025-06-04 Wed", "2025-06-06 Fri", "2025-06-06 Fri",
                     "2025-06-09 Mon", "2025-06-09 Mon"}));
}

// The week's days are local midnights of the zone in force at each call, also when it changes between
// two calls moments apart.
TEST(PmScheduleHelperZones, EachCallCountsInTheZoneInForce) {
    // Noon UTC falls on the same calendar day in all the zones below, so one expected list serves
    // them all although their midnights are different instants.
    const auto daily =
        ruleSchedule({"Daily"}, DateTime::fromParts(2025, 1, 1, 12, 0, 0, 0, 0, DateTime::Spec::Utc));
    const DateTime wednesday = DateTime::fromParts(2025, 6, 4, 12, 0, 0, 0, 0, DateTime::Spec::Utc);
    // Berlin comes back at the end, so a result or zone kept from an earlier call would show on
    // the way out or on the way back. Midnights of another zone would get the "not at midnight"
    // suffix.
    for (const char* zone : {"Europe/Berlin", "America/New_York", "Asia/Tokyo", "Europe/Berlin"}) {
        SCOPED_TRACE(zone);
        test::ScopedTimeZone inZone(zone);
        EXPECT_EQ(ruleDays(PmScheduleHelper::occurrencesInWeek(daily, wednesday, {})),
                  (QStringList{"2025-06-02 Mon", "2025-06-03 Tue", "2025-06-04 Wed", "2025-06-05 Thu",
                               "2025-06-06 Fri", "2025-06-09 Mon", "2025-06-09 Mon"}));
    }
}
