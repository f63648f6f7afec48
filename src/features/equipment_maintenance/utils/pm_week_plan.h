#pragma once

#include "core/time/date_time.h"
#include "features/equipment_maintenance/model/em_pm_schedule_model.h"
#include "features/equipment_maintenance/model/em_work_order_model.h"
#include "features/holiday/model/holiday_model.h"

#include <QList>
#include <QString>

namespace qv {

// The preventive work orders of one week: which schedules fall due in the week of a date and on
// which working days, and the texts the weekly generator shows for them. Pure computation; names of
// days and months are English whatever the locale.
class PmWeekPlan {
public:
    // A schedule with its working days in the week, in PmScheduleHelper::occurrencesInWeek order;
    // a moved day may lie in the next week and may repeat. `dues` holds, at the same place, the
    // rule day each working day comes from: what tells one occurrence from another.
    struct Item {
        EmPMScheduleModel schedule;
        QList<DateTime> days;
        QList<DateTime> dues;
        friend bool operator==(const Item&, const Item&) = default;
    };

    PmWeekPlan() = delete;

    // The schedules with at least one day, in the list's order.
    static QList<Item> preview(const QList<EmPMScheduleModel>& schedules, const DateTime& date,
                               const QList<HolidayModel>& holidays);
    // The work orders the plan makes: the sum of its day counts.
    static int workOrderCount(const QList<Item>& plan);

    // "Mar 10 – Mar 16, 2025": the Monday and the Sunday of the date's week.
    static QString weekLabel(const DateTime& date);
    // "7 work order(s) will be generated".
    static QString countLabel(int count);
    // "Mon, Jan 5".
    static QString dayChip(const DateTime& day);
    // The title, "(untitled plan)" when it is empty.
    static QString title(const EmPMScheduleModel& schedule);
    // "2×".
    static QString badge(int days);
    // Equipment, room and location names without the empty ones, joined by " · ".
    static QString assetLine(const EmPMScheduleModel& schedule);
    // What the run reports: "3 work order(s) generated." or "1 generated, 2 failed.".
    static QString resultMessage(int generated, int failed);

    // The preventive work order of one schedule on one day (at midnight), requested by `requester`
    // and built at `now`; every other field keeps the empty work order's value.
    static EMWorkOrderModel workOrderFor(const EmPMScheduleModel& schedule, const DateTime& day,
                                         const QString& requester, const DateTime& now);
};

} // namespace qv
