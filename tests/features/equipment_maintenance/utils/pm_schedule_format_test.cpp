/*
 * Pins the texts and colours shown for a maintenance schedule: recurrence summary, duration label,
 * day ordinal and priority colour. The helpers are called directly with plain values, and tables
 * pair inputs with the expected result. The tests share no state, so they can run in any order.
 * Much of the tables covers odd input such as zero intervals, unknown kinds and day numbers
 * outside the week.
 */
#include "features/equipment_maintenance/utils/pm_schedule_format.h"

#include <gtest/gtest.h>

using namespace qv;

namespace {

// Sets just the kind and the interval. The tests add further fields with copyWith, so a case shows
// what it depends on.
EmPMScheduleModel summaryRule(const char* kind, qint64 interval) {
    EmPMScheduleModel s;
    s.recurrenceType = QString::fromLatin1(kind);
    s.intervalValue = interval;
    return s;
}

} // namespace

TEST(PmScheduleFormat, RecurrenceSummary) {
    const auto weekly = [](qint64 n, QList<qint64> days) { return summaryRule("Weekly", n).copyWith({.weekDays = days}); };
    const auto monthly = [](qint64 n, qint64 day) { return summaryRule("Monthly", n).copyWith({.monthDay = day}); };
    // The interval of 4 is there to be ignored: the expected texts still read "Yearly".
    const auto yearly = [](qint64 month, qint64 day) {
        return summaryRule("Yearly", 4).copyWith({.yearMonth = month, .yearDay = day});
    };
    // Weekdays run from 1 for Monday to 7 for Sunday and keep the order given, so {7, 3} reads
    // "Sun, Wed". Numbers outside that range drop out: {0, 2, 8} leaves "Tue", and {9} leaves
    // plain "Weekly". An interval below 1 reads like 1, and runOnWeekdays overrides the interval.
    // A month outside 1 to 12 gives an empty name, hence the two spaces in those texts. An unknown
    // kind is shown as it is.
    const struct {
        EmPMScheduleModel schedule;
        QString summary;
    } cases[] = {
        {summaryRule("Once", 3), "One-time"},
        {summaryRule("Daily", 1), "Daily"},
        {summaryRule("Daily", 2), "Every 2 days"},
        {summaryRule("Daily", 0), "Daily"},
        {summaryRule("Daily", 2).copyWith({.runOnWeekdays = true}), "Every weekday"},
        {weekly(3, {7, 3}), QString::fromUtf8("Every 3 weeks · Sun, Wed")},
        {weekly(2, {1, 4}), QString::fromUtf8("Every 2 weeks · Mon, Thu")},
        {weekly(1, {0, 2, 8}), QString::fromUtf8("Weekly · Tue")},
        {weekly(1, {5, 1, 9}), QString::fromUtf8("Weekly · Fri, Mon")},
        {weekly(-1, {9}), "Weekly"},
        {weekly(1, {}), "Weekly"},
        {monthly(4, 23), QString::fromUtf8("Every 4 months · 23rd")},
        {monthly(1, 11), QString::fromUtf8("Monthly · 11th")},
        {monthly(0, 15), QString::fromUtf8("Monthly · 15th")},
        {monthly(3, 1), QString::fromUtf8("Every 3 months · 1st")},
        {yearly(12, 3), QString::fromUtf8("Yearly · Dec 3")},
        {yearly(1, 15), QString::fromUtf8("Yearly · Jan 15")},
        {yearly(13, 1), QString::fromUtf8("Yearly ·  1")},
        {yearly(0, 15), QString::fromUtf8("Yearly ·  15")},
        {summaryRule("Fortnightly", 1), "Fortnightly"},
        {summaryRule("Hourly", 1), "Hourly"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.summary.toStdString());
        EXPECT_EQ(pmRecurrenceSummary(c.schedule), c.summary);
    }
}

TEST(PmScheduleFormat, DurationLabel) {
    // Negative minutes count as zero. A part that is zero is left out once there are hours: 120
    // gives "2h" and 125 gives "2h 5m".
    const struct {
        qint64 minutes;
        const char* label;
    } cases[] = {{-5, "0m"}, {0, "0m"},  {1, "1m"},       {45, "45m"},     {59, "59m"},  {60, "1h"},
                 {61, "1h 1m"}, {120, "2h"}, {125, "2h 5m"}, {150, "2h 30m"}, {600, "10h"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.minutes);
        EXPECT_EQ(pmDurationLabel(c.minutes), c.label);
    }
}

TEST(PmScheduleFormat, OrdinalsOfTheDaysOfAMonth) {
    // 11, 12 and 13 take "th" although they end in 1, 2 and 3, while 21, 22 and 23 follow their
    // last digit.
    const char* expected[] = {"1st",  "2nd",  "3rd",  "4th",  "5th",  "6th",  "7th",  "8th",  "9th",  "10th", "11th",
                              "12th", "13th", "14th", "15th", "16th", "17th", "18th", "19th", "20th", "21st", "22nd",
                              "23rd", "24th", "25th", "26th", "27th", "28th", "29th", "30th", "31st"};
    for (int day = 1; day <= 31; ++day) {
        SCOPED_TRACE(day);
        EXPECT_EQ(_ordinal(day), expected[day - 1]);
    }
    EXPECT_EQ(_ordinal(0), "0th");
    EXPECT_EQ(_ordinal(111), "111st");
}

TEST(PmScheduleFormat, PriorityColourFromTheScheme) {
    // The colours all differ, so a wrong choice cannot pass by chance.
    AppColorScheme scheme;
    scheme.primary = QColor(0xff0061a4);
    scheme.secondary = QColor(0xff535f70);
    scheme.tertiary = QColor(0xff6b5778);
    scheme.error = QColor(0xffba1a1a);
    scheme.outline = QColor(0xff73777f);
    // Priority names match in any letter case. "Medium", an unknown name and an empty one all end
    // at the primary colour.
    const struct {
        const char* priority;
        QColor colour;
    } cases[] = {{"Critical", scheme.error}, {"CRITICAL", scheme.error}, {"hIgH", scheme.tertiary},
                 {"Low", scheme.outline},    {"Medium", scheme.primary}, {"urgent", scheme.primary},
                 {"", scheme.primary}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.priority);
        EXPECT_EQ(pmPriorityColor(c.priority, scheme), c.colour);
    }
    // An invalid colour stands for a scheme without a tertiary one, and High then falls back to
    // secondary.
    scheme.tertiary = QColor();
    EXPECT_EQ(pmPriorityColor("High", scheme), scheme.secondary);
}
