/*
 * Builds the short texts and the colour that describe a schedule. The recurrence summary picks its
 * wording by the rule's kind and takes the step from PmScheduleHelper, so the label and the
 * computed dates use the same interval. Values out of range never index a name table: they give an
 * empty name or are left out.
 */
#include "features/equipment_maintenance/utils/pm_schedule_format.h"

#include "features/equipment_maintenance/utils/pm_schedule_helper.h"

#include <QStringList>

namespace qv {

namespace {

const QString kLabelSeparator = QStringLiteral(" \u00B7 ");

// Fixed English names: the labels do not follow the system locale.
QString shortWeekdayName(qint64 weekday) {
    static const char* const names[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    // Weekdays count from 1 for Monday, hence the minus one; anything outside 1 to 7 gives an
    // empty name.
    return weekday >= 1 && weekday <= 7 ? QString::fromLatin1(names[weekday - 1]) : QString();
}

QString shortMonthName(qint64 month) {
    static const char* const names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    return month >= 1 && month <= 12 ? QString::fromLatin1(names[month - 1]) : QString();
}

// "Weekly" for a step of 1, else "Every 3 weeks".
QString everyN(qint64 n, const char* single, const char* plural) {
    return n == 1 ? QString::fromLatin1(single) : QStringLiteral("Every %1 %2").arg(n).arg(QLatin1String(plural));
}

QString weeklySummary(const EmPMScheduleModel& schedule, qint64 n) {
    QStringList days;
    // Days keep the record's order and repeats, and numbers outside 1 to 7 are dropped: 7, 3, 9
    // gives "Sun, Wed".
    for (const qint64 weekday : schedule.weekDays) {
        if (weekday >= 1 && weekday <= 7) {
            days.append(shortWeekdayName(weekday));
        }
    }
    const QString head = everyN(n, "Weekly", "weeks");
    // Without a usable day the separator is left out too, so the label is just "Weekly".
    return days.isEmpty() ? head : head + kLabelSeparator + days.join(QStringLiteral(", "));
}

} // namespace

QString pmDurationLabel(qint64 minutes) {
    if (minutes < 1) {
        return QStringLiteral("0m");
    }
    // 125 minutes give 2 hours and a rest of 5, so "2h 5m"; 120 leave no rest and give "2h".
    const qint64 hours = minutes / 60;
    const qint64 rest = minutes % 60;
    if (hours == 0) {
        return QStringLiteral("%1m").arg(rest);
    }
    return rest == 0 ? QStringLiteral("%1h").arg(hours) : QStringLiteral("%1h %2m").arg(hours).arg(rest);
}

QString pmRecurrenceSummary(const EmPMScheduleModel& schedule) {
    const QString& kind = schedule.recurrenceType;
    // At least 1 even when the record holds 0 or less, so "Every 0 weeks" cannot appear.
    const qint64 n = PmScheduleHelper::interval(schedule);
    // Kinds are compared with case, by the same names the helper uses; a new kind has to be added
    // in both places.
    if (kind == u"Once") {
        return QStringLiteral("One-time");
    }
    if (kind == u"Daily") {
        // The weekday flag wins over the step, as it does when the helper works out the days.
        return schedule.runOnWeekdays ? QStringLiteral("Every weekday") : everyN(n, "Daily", "days");
    }
    if (kind == u"Weekly") {
        return weeklySummary(schedule, n);
    }
    if (kind == u"Monthly") {
        return everyN(n, "Monthly", "months") + kLabelSeparator + _ordinal(schedule.monthDay);
    }
    if (kind == u"Yearly") {
        // The step is not shown because the helper matches yearly rules by month and day alone.
        return (QStringLiteral("Yearly") + kLabelSeparator + shortMonthName(schedule.yearMonth) + u' ' +
                QString::number(schedule.yearDay))
            .trimmed();
    }
    return kind;
}

QString _ordinal(qint64 n) {
    // These end in 1, 2 and 3 but take "th", so they must be caught before the last digit decides:
    // 11 gives "11th", 21 gives "21st".
    if (n >= 11 && n <= 13) {
        return QStringLiteral("%1th").arg(n);
    }
    switch (n % 10) {
    case 1:
        return QStringLiteral("%1st").arg(n);
    case 2:
        return QStringLiteral("%1nd").arg(n);
    case 3:
        return QStringLiteral("%1rd").arg(n);
    default:
        return QStringLiteral("%1th").arg(n);
    }
}

QColor pmPriorityColor(const QString& priority, const AppColorScheme& scheme) {
    const QString level = priority.toLower();
    if (level == u"critical") {
        return scheme.error;
    }
    if (level == u"high") {
        return scheme.tertiary.isValid() ? scheme.tertiary : scheme.secondary;
    }
    if (level == u"low") {
        return scheme.outline;
    }
    // An empty or unknown priority ends here as well.
    return scheme.primary;
}

} // namespace qv
