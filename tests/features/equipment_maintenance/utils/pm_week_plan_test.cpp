/*
 * Checks the weekly plan from preview to work order. PmWeekPlan::preview turns schedules, a date
 * and holidays into items with their days, and the count, badges and day chips are derived from
 * those items. workOrderFor then fills an order from one schedule and one day. The fixture sets a
 * German default locale and Berlin time, so the English texts must not depend on the user's
 * settings.
 */
#include "features/equipment_maintenance/utils/pm_week_plan.h"
#include "support/scoped_time_zone.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace qv;

namespace {

DateTime planDay(int y, int m, int d, int h = 0) { return DateTime::fromParts(y, m, d, h); }

HolidayModel holidayOn(int y, int m, int d) { return HolidayModel{1, "Closed", y, m, d, ""}; }

// The id is the one the work order test expects as its maintenance plan. The start lies before all
// the previewed weeks, so it cuts no day off.
EmPMScheduleModel weeklyOn(QList<qint64> weekDays, const QString& title = QStringLiteral("Grease bearings")) {
    EmPMScheduleModel s;
    s.id = 31;
    s.title = title;
    s.recurrenceType = QStringLiteral("Weekly");
    s.weekDays = std::move(weekDays);
    s.startDate = planDay(2025, 12, 1, 7);
    return s;
}

QStringList chips(const PmWeekPlan::Item& item) {
    QStringList out;
    for (const DateTime& day : item.days) {
        out << PmWeekPlan::dayChip(day);
    }
    return out;
}

// The generator works in local time, with English names whatever the user's locale.
class PmWeekPlanTest : public ::testing::Test {
protected:
    // A helper that formatted with the default locale would give German day names here and fail.
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    // The default locale holds for the whole process, so without this later tests in the same run
    // would inherit the German one.
    void TearDown() override { QLocale::setDefault(QLocale::c()); }

    test::ScopedTimeZone zone_{"Europe/Berlin"};
};

} // namespace

TEST_F(PmWeekPlanTest, PreviewOfAWeekWithItsTexts) {
    // The week label shows one year, that of the Sunday: "Dec 29 – Jan 4, 2026" begins in 2025.
    const struct {
        const char* name;
        // The days of an item come out by date, not in the order of weekDays: {6, 1} puts Monday
        // the 5th first. A schedule with no day in the week gets no item.
        QList<EmPMScheduleModel> schedules;
        DateTime date;
        // Saturday 10 January moves to Monday the 12th, and to Tuesday the 13th when that Monday
        // is closed. It still counts for the week being previewed.
        QList<HolidayModel> holidays;
        const char* week;
        const char* count;
        QList<QStringList> chips; // per plan item, in order
    } cases[] = {
        {"Saturday moves past the week", {weeklyOn({6, 1})}, planDay(2026, 1, 8, 15), {}, "Jan 5 \u2013 Jan 11, 2026",
         "2 work order(s) will be generated", {{"Mon, Jan 5", "Mon, Jan 12"}}},
        {"and past a holiday", {weeklyOn({6, 1})}, planDay(2026, 1, 8), {holidayOn(2026, 1, 12)}, "Jan 5 \u2013 Jan 11, 2026",
         "2 work order(s) will be generated", {{"Mon, Jan 5", "Tue, Jan 13"}}},
        {"another week", {weeklyOn({6, 1})}, planDay(2026, 2, 18), {}, "Feb 16 \u2013 Feb 22, 2026",
         "2 work order(s) will be generated", {{"Mon, Feb 16", "Mon, Feb 23"}}},
        {"a week over the new year", {weeklyOn({3})}, planDay(2025, 12, 29), {}, "Dec 29 \u2013 Jan 4, 2026",
         "1 work order(s) will be generated", {{"Wed, Dec 31"}}},
        {"schedules without days drop out, the rest keep their order",
         {weeklyOn({2}, "B"), weeklyOn({}, "none"), weeklyOn({5, 1}, "A")}, planDay(2026, 1, 8), {},
         "Jan 5 \u2013 Jan 11, 2026", "3 work order(s) will be generated", {{"Tue, Jan 6"}, {"Mon, Jan 5", "Fri, Jan 9"}}},
        {"nothing due", {weeklyOn({})}, planDay(2026, 1, 8), {}, "Jan 5 \u2013 Jan 11, 2026",
         "0 work order(s) will be generated", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QList<PmWeekPlan::Item> plan = PmWeekPlan::preview(c.schedules, c.date, c.holidays);
        EXPECT_EQ(PmWeekPlan::weekLabel(c.date), QString::fromUtf8(c.week));
        // Counts days, not schedules: one day for "B" and two for "A" make 3.
        EXPECT_EQ(PmWeekPlan::countLabel(PmWeekPlan::workOrderCount(plan)), c.count);
        QList<QStringList> shown;
        for (const PmWeekPlan::Item& item : plan) {
            shown << chips(item);
            EXPECT_EQ(PmWeekPlan::badge(int(item.days.size())), QString::number(item.days.size()) + u'\u00D7');
        }
        EXPECT_EQ(shown, c.chips);
    }
    // The list of weekdays stays empty, which a daily rule does not mind.
    const auto daily = weeklyOn({}).copyWith({.recurrenceType = QStringLiteral("Daily")});
    const auto plan = PmWeekPlan::preview({daily}, planDay(2026, 1, 8), {});
    ASSERT_EQ(plan.size(), 1);
    EXPECT_EQ(PmWeekPlan::badge(int(plan.first().days.size())), QStringLiteral("7\u00D7"));
    // Skips Monday to Thursday. The two equal chips are Saturday and Sunday, both moved to Monday,
    // and both are in the badge's 7.
    EXPECT_EQ(chips(plan.first()).mid(4), (QStringList{"Fri, Jan 9", "Mon, Jan 12", "Mon, Jan 12"}));
}

TEST_F(PmWeekPlanTest, CardTextsAndTheRunsMessage) {
    // Just an empty title gets the placeholder; a single blank is kept as it is. Empty parts of
    // the asset line are left out together with their separator, so a location alone has no
    // leading dot.
    const struct {
        const char* title;
        const char* equipment;
        const char* room;
        const char* location;
        const char* shownTitle;
        const char* assets;
    } cards[] = {
        {"", "Pump 3", "Boiler Room", "", "(untitled plan)", "Pump 3 \u00B7 Boiler Room"},
        {"Belts", "Saw", "Cut Room", "Plant 1", "Belts", "Saw \u00B7 Cut Room \u00B7 Plant 1"},
        {" ", "", "", "Plant 1", " ", "Plant 1"},
        {"Belts", "", "", "", "Belts", ""},
    };
    for (const auto& c : cards) {
        SCOPED_TRACE(c.shownTitle);
        EmPMScheduleModel s;
        s.title = QString::fromUtf8(c.title);
        s.equipmentName = QString::fromUtf8(c.equipment);
        s.roomName = QString::fromUtf8(c.room);
        s.locationName = QString::fromUtf8(c.location);
        EXPECT_EQ(PmWeekPlan::title(s), QString::fromUtf8(c.shownTitle));
        EXPECT_EQ(PmWeekPlan::assetLine(s), QString::fromUtf8(c.assets));
    }
    // The failures are mentioned when there are some, and the wording then changes as a whole.
    EXPECT_EQ(PmWeekPlan::resultMessage(3, 0), "3 work order(s) generated.");
    EXPECT_EQ(PmWeekPlan::resultMessage(1, 2), "1 generated, 2 failed.");
    EXPECT_EQ(PmWeekPlan::resultMessage(0, 1), "0 generated, 1 failed.");
}

TEST_F(PmWeekPlanTest, APreventiveWorkOrderCarriesTheSchedulesContext) {
    EmPMScheduleModel s = weeklyOn({1});
    s.equipmentId = 12;
    s.locationID = 3;
    s.locationName = QStringLiteral("Plant 1");
    s.roomID = 5;
    s.roomName = QStringLiteral("Boiler Room");
    s.summary = QStringLiteral("Check the seals");
    s.sections = {EmPMSectionModel::ofType(QStringLiteral("text"), 4), EmPMSectionModel::ofType(QStringLiteral("text"), 9)};
    // The time is passed in rather than read from the clock, so createdDate can be compared
    // exactly.
    const DateTime now = planDay(2026, 1, 8, 10);
    // The id is found in any letter case, and an empty or unknown priority gets 2. The name is
    // carried over unchanged, so "urgent" keeps its text next to id 2.
    const struct {
        const char* priority;
        qint64 id;
    } priorities[] = {{"Critical", 4}, {"low", 1}, {"", 2}, {"urgent", 2}};
    for (const auto& p : priorities) {
        SCOPED_TRACE(p.priority);
        s.priority = QString::fromUtf8(p.priority);
        const EMWorkOrderModel order = PmWeekPlan::workOrderFor(s, planDay(2026, 1, 5, 0), "Ann Lee", now);
        EXPECT_EQ(order.priorityId, p.id);
        EXPECT_EQ(order.priorityName, s.priority);
        EXPECT_EQ(order.equipmentId, 12);
        EXPECT_EQ(order.locationId, 3);
        EXPECT_EQ(order.locationName, "Plant 1");
        EXPECT_EQ(order.roomId, 5);
        EXPECT_EQ(order.roomName, "Boiler Room");
        EXPECT_EQ(order.maintenancePlanId, 31);
        EXPECT_EQ(order.requestTypeId, "2");
        EXPECT_EQ(order.requestTypeName, "Preventive");
        EXPECT_EQ(order.status, "Open");
        EXPECT_EQ(order.issueDescription, "Check the seals");
        EXPECT_EQ(order.requestedBy, "Ann Lee");
        // This is the day passed in, neither the schedule's own start date nor the current time.
        EXPECT_EQ(order.scheduledStart.toIso8601(), "2026-01-05T00:00:00.000");
        EXPECT_EQ(order.createdDate, now);
        EXPECT_EQ(order.sections, s.sections);
        // The rest as a new work order has it.
        EXPECT_EQ(order.id, 0);
        // Stays empty because saving an order without a number assigns one, as the test of
        // WorkOrderAdd checks.
        EXPECT_TRUE(order.workOrderNumber.isEmpty());
        EXPECT_TRUE(order.assignedTo.isEmpty());
        EXPECT_TRUE(order.assignedToStaged.isEmpty());
        EXPECT_EQ(order.estimatedCost, 0);
        EXPECT_EQ(order.downtimeMinutes, 0);
        EXPECT_FALSE(order.requiresFollowup);
        EXPECT_EQ(order.createdById, 0);
        EXPECT_TRUE(order.createdBy.isEmpty());
        EXPECT_FALSE(order.actualEnd.has_value());
    }
}
