/*
 * Builds new recurrence values, either from the defaults with a given kind or from an existing
 * value with some fields replaced.
 */
#include "features/equipment_maintenance/widgets/pm_recurrence_state.h"

namespace qv {

PmRecurrenceState PmRecurrenceState::ofType(const QString& type) {
    PmRecurrenceState state;
    state.type = type;
    return state;
}

PmRecurrenceState PmRecurrenceState::copyWith(const Changes& changes) const {
    // The values are matched by position, so their order must follow the field declarations.
    return {type,
            changes.intervalValue.value_or(intervalValue),
            changes.weekDays.value_or(weekDays),
            changes.monthDay.value_or(monthDay),
            changes.yearMonth.value_or(yearMonth),
            changes.yearDay.value_or(yearDay),
            changes.runOnWeekdays.value_or(runOnWeekdays)};
}

} // namespace qv
