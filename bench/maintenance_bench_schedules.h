/*
 * Derives benchmark records from a row index by remainders, so neighbouring rows differ while
 * their values stay in small fixed ranges. Callers build the procedure blocks once and pass them
 * to each work order; schedules and holidays are made separately and meet only in the weekly
 * generator's benchmark.
 */
#pragma once

// Schedules of every kind, a year of holidays and work orders with procedure blocks, as the maintenance
// benchmarks use them.

#include "features/equipment_maintenance/model/em_pm_schedule_model.h"
#include "features/equipment_maintenance/model/em_work_order_model.h"
#include "features/holiday/model/holiday_model.h"

#include <QList>

namespace qv::bench {

// `i` must not be negative, as its remainder indexes `kinds`. For i = 5 this gives a daily
// schedule on weekdays only, interval 2, week days 6 and 2.
inline EmPMScheduleModel mixedSchedule(int i) {
    static const char* const kinds[] = {"Once", "Daily", "Weekly", "Monthly", "Yearly", "Daily"};
    EmPMScheduleModel s = EmPMScheduleModel::empty();
    s.id = i;
    s.recurrenceType = QString::fromLatin1(kinds[i % 6]);
    s.intervalValue = 1 + i % 4;
    s.runOnWeekdays = i % 6 == 5;
    // The offset of 3 is no multiple of 7, so the two days always differ.
    s.weekDays = {1 + i % 7, 1 + (i + 3) % 7};
    s.monthDay = 1 + i % 31;
    s.yearMonth = 1 + i % 12;
    // Stops at 28 so that the day exists in whichever month `yearMonth` names.
    s.yearDay = 1 + i % 28;
    s.startDate = DateTime::fromParts(2024, 1 + i % 12, 1 + i % 28, 8);
    return s;
}

inline QList<HolidayModel> holidays() {
    QList<HolidayModel> out;
    for (int m = 1; m <= 12; ++m) {
        out.append(HolidayModel{m, QStringLiteral("Closed"), 2025, m, 1 + m, QString()});
    }
    return out;
}

inline QList<EmPMSectionModel> fiveBlocks() {
    QList<EmPMSectionModel> blocks;
    for (const char* kind : {"header", "text", "checklist", "callout", "measurement"}) {
        // The second argument is the size before the append plus one, so the blocks are numbered 1
        // to 5.
        blocks.append(EmPMSectionModel::ofType(QString::fromLatin1(kind), blocks.size() + 1));
    }
    // Relies on the header being first in the list above.
    blocks[0] = blocks[0].copyWith({.content = QStringLiteral("Check the belt tension")});
    return blocks;
}

// The room's id and name both follow i % 20, so they agree: i = 23 gives room 13, "Cooler 3".
// Every third order carries a plan id equal to `i`, the others 0, as does order 0. The designated
// initialisers must keep the order in which the fields are declared.
inline EMWorkOrderModel workOrder(int i, const QList<EmPMSectionModel>& blocks) {
    return EMWorkOrderModel::empty().copyWith(
        {.id = i,
         .workOrderNumber = QStringLiteral("WO-%1").arg(i),
         .equipmentId = 100 + i % 50,
         .locationId = 1 + i % 5,
         .locationName = QStringLiteral("Boning hall"),
         .roomId = 10 + i % 20,
         .roomName = QStringLiteral("Cooler %1").arg(i % 20),
         .maintenancePlanId = i % 3 == 0 ? i : 0,
         .requestTypeId = QString::number(1 + i % 4),
         .requestTypeName = QStringLiteral("Preventive"),
         .priorityId = 1 + i % 4,
         .priorityName = QStringLiteral("High"),
         .status = QStringLiteral("In Progress"),
         .issueDescription = QStringLiteral("Conveyor belt slips under load"),
         .rootCause = "Worn belt",
         .requestedBy = QStringLiteral("Ann Lee"),
         .assignedToStaged = QStringList{QStringLiteral("Kim Park"), QStringLiteral("Dee Ross")},
         .actualEnd = DateTime::fromParts(2025, 6, 4, 16, 30),
         .estimatedCost = 250,
         .actualCost = 240.5,
         .downtimeMinutes = 45,
         .createdBy = QStringLiteral("Ann Lee"),
         .sections = blocks,
         .issueDetailSections = blocks});
}

} // namespace qv::bench
