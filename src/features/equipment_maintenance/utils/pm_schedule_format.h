#pragma once

#include "features/equipment_maintenance/model/em_pm_schedule_model.h"
#include "widgets/theme/app_color_scheme.h"

#include <QColor>
#include <QString>

namespace qv {

// The short labels under which schedules are listed and shown. Parts are joined by " · ".

// Hours and minutes: "0m" below one minute, "45m", "2h", "2h 5m".
QString pmDurationLabel(qint64 minutes);
// One line of the rule: "One-time", "Every weekday", "Every 3 weeks · Sun, Wed", "Monthly · 11th",
// "Yearly · Dec 3"; an unknown kind is shown as it is.
QString pmRecurrenceSummary(const EmPMScheduleModel& schedule);
// The number with its English ordinal suffix: 1st, 2nd, 3rd, 4th, 11th, 12th, 13th, 21st.
QString _ordinal(qint64 n);
// Critical the error colour, high the tertiary one (secondary where the scheme has none), low the
// outline, anything else the primary colour; compared ignoring case.
QColor pmPriorityColor(const QString& priority, const AppColorScheme& scheme);

} // namespace qv
