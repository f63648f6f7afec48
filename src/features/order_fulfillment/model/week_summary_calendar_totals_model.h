#pragma once

#include "core/json/json.h"
#include "core/time/date_time.h"

#include <QList>
#include <QString>

namespace qv {

// The number of orders of one day of the week strip, as the back end counts them.
struct WeekSummaryCalendarTotalsModel {
    qint64 id = 0;
    DateTime calendarDate;
    qint64 totalOrders = 0;

    // "ID" and "TotalOrders": any number, truncated, 0 when missing or null. "CalendarDate": an integer is
    // local epoch milliseconds, a text ISO 8601, anything else now. Throws JsonReadError otherwise.
    static WeekSummaryCalendarTotalsModel fromMap(const ordered_json& map);
    static QList<WeekSummaryCalendarTotalsModel> fromJsonList(const ordered_json& list);
    // "ID", "CalendarDate" (ISO 8601), "TotalOrders".
    ordered_json toMap() const;
    QString toJson() const;
    // "WeekSummaryCalendarTotalsModel(id: 1, calendarDate: ..., totalOrders: 3)", for diagnostics.
    QString toString() const;

    friend bool operator==(const WeekSummaryCalendarTotalsModel&,
                           const WeekSummaryCalendarTotalsModel&) = default;
};

size_t qHash(const WeekSummaryCalendarTotalsModel& totals, size_t seed = 0);

} // namespace qv
