/*
 * Turns a holiday's year, month and day into a QDate and writes dates as text. Page texts pass
 * through one helper that fixes the locale to US English and gives an empty string for an invalid
 * date, while the payload's text is digits only and needs no locale.
 */
#include "features/holiday/presentation/holiday_dates.h"

#include <QLocale>

namespace qv::holiday_dates {

namespace {

QString english(const QDate& date, const QString& format) {
    return date.isValid() ? QLocale(QLocale::English, QLocale::UnitedStates).toString(date, format) : QString();
}

// Far beyond any real calendar, yet safe from overflow in QDate's arithmetic.
constexpr qint64 kLimit = 1'000'000;

int bounded(qint64 value) {
    return int(qBound(-kLimit, value, kLimit));
}

} // namespace

QDate dateOf(const HolidayModel& holiday) {
    // QDate has no year 0: the year before 1 is -1.
    const int year = holiday.year <= 0 ? bounded(holiday.year) - 1 : bounded(holiday.year);
    // Year 2026, month 13, day 0 steps to 1 January 2027, then back one day to 31 December 2026.
    return QDate(year, 1, 1).addMonths(bounded(holiday.month) - 1).addDays(bounded(holiday.day) - 1);
}

QString badgeMonth(const HolidayModel& holiday) {
    return english(dateOf(holiday), QStringLiteral("MMM"));
}

QString subtitle(const HolidayModel& holiday) {
    if (!holiday.description.isEmpty()) {
        return holiday.description;
    }
    return english(dateOf(holiday), QStringLiteral("dddd, MMMM d, yyyy"));
}

QString fieldText(const QDate& date) {
    return english(date, QStringLiteral("MMMM d, yyyy"));
}

QString payloadText(const QDate& date) {
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace qv::holiday_dates
