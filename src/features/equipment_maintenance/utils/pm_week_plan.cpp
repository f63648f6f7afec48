/*
 * Works out which maintenance schedules fall in one week and turns them into texts and work
 * orders. preview asks PmScheduleHelper for the occurrences of each schedule and splits them into
 * the two parallel lists of an Item; workOrderCount sums over those items. The label functions
 * format single values for display. workOrderFor then builds one order from a schedule and one of
 * its days. No state is kept between calls.
 */
#include "features/equipment_maintenance/utils/pm_week_plan.h"

#include "core/models/em_priority_level.h"
#include "features/equipment_maintenance/utils/pm_schedule_helper.h"

#include <QLocale>
#include <QStringList>

namespace qv {

namespace {

// The C locale's names are the English ones.
QString english(const DateTime& day, const QString& format) {
    // The conversion to local time comes first because the calendar date of an instant depends on
    // the time zone.
    return QLocale::c().toString(day.toLocal().date(), format);
}

} // namespace

QList<PmWeekPlan::Item> PmWeekPlan::preview(const QList<EmPMScheduleModel>& schedules, const DateTime& date,
                                            const QList<HolidayModel>& holidays) {
    QList<Item> plan;
    for (const EmPMScheduleModel& schedule : schedules) {
        const QList<PmScheduleHelper::Occurrence> occurrences =
            PmScheduleHelper::occurrencesWithDueDates(schedule, date, holidays);
        // A schedule without a day this week gets no item, so each Item in the plan has at least
        // one day.
        if (occurrences.isEmpty()) {
            continue;
        }
        Item item{schedule, {}, {}};
        // Both lists grow in the same pass, so days[i] and dues[i] stay one occurrence. A Saturday
        // and a Sunday both moved to Monday give two equal days with different dues.
        for (const PmScheduleHelper::Occurrence& o : occurrences) {
            item.days.append(o.day);
            item.dues.append(o.due);
        }
        plan.append(std::move(item));
    }
    return plan;
}

int PmWeekPlan::workOrderCount(const QList<Item>& plan) {
    int count = 0;
    // Repeated days count each time: items with 5 and 2 days give 7 even if two of the days are
    // equal.
    for (const Item& item : plan) {
        count += int(item.days.size());
    }
    return count;
}

QString PmWeekPlan::weekLabel(const DateTime& date) {
    const auto [monday, sunday] = PmScheduleHelper::currentWeekBounds(date);
    // The year is written once, from the Sunday, so a week across New Year reads "Dec 29 – Jan 4,
    // 2026".
    return english(monday, QStringLiteral("MMM d")) + QStringLiteral(" \u2013 ") +
           english(sunday, QStringLiteral("MMM d, yyyy"));
}

QString PmWeekPlan::countLabel(int count) {
    return QString::number(count) + QStringLiteral(" work order(s) will be generated");
}

QString PmWeekPlan::dayChip(const DateTime& day) {
    return english(day, QStringLiteral("ddd, MMM d"));
}

QString PmWeekPlan::title(const EmPMScheduleModel& schedule) {
    return schedule.title.isEmpty() ? QStringLiteral("(untitled plan)") : schedule.title;
}

QString PmWeekPlan::badge(int days) {
    return QString::number(days) + QStringLiteral("\u00D7");
}

QString PmWeekPlan::assetLine(const EmPMScheduleModel& schedule) {
    QStringList parts;
    for (const QString& part : {schedule.equipmentName, schedule.roomName, schedule.locationName}) {
        if (!part.isEmpty()) {
            parts.append(part);
        }
    }
    return parts.join(QStringLiteral(" \u00B7 "));
}

QString PmWeekPlan::resultMessage(int generated, int failed) {
    // One failure is enough for the two-number form, even when nothing was generated: 0 and 2 give
    // "0 generated, 2 failed."
    if (failed > 0) {
        return QStringLiteral("%1 generated, %2 failed.").arg(generated).arg(failed);
    }
    return QStringLiteral("%1 work order(s) generated.").arg(generated);
}

EMWorkOrderModel PmWeekPlan::workOrderFor(const EmPMScheduleModel& schedule, const DateTime& day,
                                          const QString& requester, const DateTime& now) {
    EMWorkOrderModel order = EMWorkOrderModel::empty();
    order.equipmentId = schedule.equipmentId;
    order.locationId = schedule.locationID;
    order.locationName = schedule.locationName;
    order.roomId = schedule.roomID;
    order.roomName = schedule.roomName;
    order.maintenancePlanId = schedule.id;
    order.requestTypeId = QStringLiteral("2");
    order.requestTypeName = QStringLiteral("Preventive");
    order.priorityName = schedule.priority;
    // The id is looked up from the same text as the name above, so the two cannot come from
    // different priorities.
    order.priorityId = EMPriorityLevel::fromName(schedule.priority).id();
    order.status = QStringLiteral("Open");
    order.issueDescription = schedule.summary;
    order.assignedTo.clear();
    order.requestedBy = requester;
    // The time of day is dropped: 15:30 local becomes the start of that same local day.
    order.scheduledStart = DateTime::fromDate(day.toLocal().date());
    order.createdDate = now;
    order.sections = schedule.sections;
    return order;
}

} // namespace qv
