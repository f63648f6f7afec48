#pragma once

// Schedules of every kind and a year of holidays, as the maintenance benchmarks use them.

#include "features/equipment_maintenance/model/em_pm_schedule_model.h"
#include "features/holiday/model/holiday_model.h"

#include <QList>

namespace qv::bench {

inline EmPMScheduleModel mixedSchedule(int i) {
    static const char* const kinds[] = {"Once", "Daily", "Weekly", "Monthly", "Yearly", "Daily"};
    EmPMScheduleModel s = EmPMScheduleModel::empty();
    s.id = i;
    s.recurrenceType = QString::fromLatin1(kinds[i % 6]);
    s.intervalValue = 1 + i % 4;
    s.runOnWeekdays = i % 6 == 5;
    s.weekDays = {1 + i % 7, 1 + (i + 3) % 7};
    s.monthDay = 1 + i % 31;
    s.yearMonth = 1 + i % 12;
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

} // namespace qv::bench
