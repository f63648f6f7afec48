/*
 * Formats dates through the C locale, so month names stay English whatever the system language,
 * and turns an unset date into an empty string instead of failing.
 */
#include "features/orders/widgets/order_list_dates.h"

#include <QLocale>

namespace qv {

QString orderDayText(const DateTime& date) {
    return QLocale::c().toString(date.date(), QStringLiteral("MMM dd, yyyy"));
}

QString orderDayText(const std::optional<DateTime>& date) {
    return date ? orderDayText(*date) : QString();
}

QString orderDayTimeText(const DateTime& date) {
    return QLocale::c().toString(date.date(), QStringLiteral("MMM dd, yyyy")) + QStringLiteral(" ") +
           QLocale::c().toString(date.time(), QStringLiteral("HH:mm"));
}

} // namespace qv
