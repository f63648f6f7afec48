/*
 * The gap between two instants is named by the first step of a ladder of units that it fits.
 * timeAgoPhrase() puts the earlier instant first, so the distance is never negative. Seconds to
 * days come from elapsed time, months and years from the local calendar.
 */
#include "widgets/elements/time_ago.h"

#include <cmath>

namespace qv {

namespace {

// Whole calendar months from `from` to `to` (from <= to) plus the elapsed fraction of the next one.
double monthsBetween(const DateTime& from, const DateTime& to) {
    const QDateTime a = from.toLocal().toQDateTime();
    const QDateTime b = to.toLocal().toQDateTime();
    // The month difference can be one too many. From 31 January to 1 March it is 2, but two months
    // on is 31 March, so it drops to 1. The anchor is then 28 February in a common year, and 1 of
    // the 31 days to 31 March gives about 1.03.
    int whole = (b.date().year() - a.date().year()) * 12 + (b.date().month() - a.date().month());
    QDateTime anchor = a.addMonths(whole);
    if (anchor > b) {
        --whole;
        anchor = a.addMonths(whole);
    }
    const QDateTime next = a.addMonths(whole + 1);
    const double span = static_cast<double>(anchor.msecsTo(next));
    return whole + (span > 0 ? static_cast<double>(anchor.msecsTo(b)) / span : 0.0);
}

long long rounded(double value) {
    return std::llround(value);
} // halves away from zero

QString distanceWords(const DateTime& earlier, const DateTime& later) {
    const double secondsF =
        static_cast<double>(later.microsecondsSinceEpoch() - earlier.microsecondsSinceEpoch()) / 1e6;
    const long long seconds = rounded(secondsF);
    const long long minutes = rounded(secondsF / 60);
    const long long hours = rounded(secondsF / 3600);
    const long long days = rounded(secondsF / 86400);
    const double monthsF = monthsBetween(earlier, later);
    const long long months = rounded(monthsF);
    const long long years = rounded(monthsF / 12);
    const auto n = [](long long value, const char* unit) {
        return QString::number(value) + QLatin1String(unit);
    };
    // The steps must be tested in this order. Each unit is rounded from the full distance, which
    // makes the steps meet: 89 seconds are "a minute", while 90 round to 2 minutes.
    if (seconds <= 44) {
        return QStringLiteral("a few seconds");
    }
    if (seconds <= 89) {
        return QStringLiteral("a minute");
    }
    if (minutes <= 44) {
        return n(minutes, " minutes");
    }
    if (minutes <= 89) {
        return QStringLiteral("an hour");
    }
    if (hours <= 23) {
        return n(hours, " hours");
    }
    if (hours <= 47) {
        return QStringLiteral("a day");
    }
    if (days <= 29) {
        return n(days, " days");
    }
    if (days <= 59) {
        return QStringLiteral("a month");
    }
    if (days <= 364) {
        return n(months, " months");
    }
    // 17 months round to 1 year and read "a year"; 18 months are 1.5, round to 2 and read "2
    // years".
    if (years > 1) {
        return n(years, " years");
    }
    return QStringLiteral("a year");
}

} // namespace

QString timeAgoPhrase(const DateTime& date, const DateTime& now) {
    if (date < now) {
        return distanceWords(date, now) + QStringLiteral(" ago");
    }
    return QStringLiteral("in ") + distanceWords(now, date);
}

} // namespace qv
