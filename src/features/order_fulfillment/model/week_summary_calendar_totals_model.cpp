/*
 * Reads the order totals of single days from JSON and writes them back. fromJsonList hands each
 * row to fromMap, which leaves the date, the one field with several accepted forms, to
 * calendarDateOf. Writing goes through toMap, which toJson only turns into text.
 */
#include "features/order_fulfillment/model/week_summary_calendar_totals_model.h"

#include <QHashFunctions>

#include <limits>

namespace qv {

namespace {

DateTime calendarDateOf(const ordered_json& map) {
    const ordered_json* value = json::find(map, "CalendarDate");
    if (value && value->is_number_integer()) {
        // Milliseconds that do not fit as microseconds are no date.
        const qint64 ms = json::toInt(map, "CalendarDate");
        // 9223372036854775: times 1000 that still fits in 64 bits, one more would overflow the
        // multiplication below.
        constexpr qint64 kLimit = std::numeric_limits<qint64>::max() / 1000;
        if (ms > kLimit || ms < -kLimit) {
            throw JsonReadError("CalendarDate", "milliseconds out of range");
        }
        return DateTime::fromMicrosecondsSinceEpoch(ms * 1000, DateTime::Spec::Local);
    }
    if (value && value->is_string()) {
        const std::optional<DateTime> parsed =
            DateTime::parse(QString::fromStdString(value->get<std::string>()));
        if (!parsed) {
            throw JsonReadError("CalendarDate", "expected an ISO 8601 date-time");
        }
        return *parsed;
    }
    // Reached for a missing key, null, a boolean or a number with a fraction. Two reads of the
    // same row can then differ in their date.
    return DateTime::now();
}

} // namespace

WeekSummaryCalendarTotalsModel WeekSummaryCalendarTotalsModel::fromMap(const ordered_json& map) {
    json::requireObject(map, "WeekSummaryCalendarTotalsModel");
    // Filled by position, so the order must match the fields: id and totalOrders have the same
    // type and would swap unnoticed. A total of 3.9 becomes 3.
    return {json::toIntTruncated(map, "ID", 0), calendarDateOf(map),
            json::toIntTruncated(map, "TotalOrders", 0)};
}

QList<WeekSummaryCalendarTotalsModel> WeekSummaryCalendarTotalsModel::fromJsonList(const ordered_json& list) {
    if (!list.is_array()) {
        throw JsonReadError("WeekSummaryCalendarTotalsModel", "expected a list of day totals");
    }
    QList<WeekSummaryCalendarTotalsModel> totals;
    totals.reserve(static_cast<qsizetype>(list.size()));
    for (const ordered_json& row : list) {
        totals << fromMap(row);
    }
    return totals;
}

ordered_json WeekSummaryCalendarTotalsModel::toMap() const {
    ordered_json map;
    map["ID"] = id;
    // Written as text even when it was read from milliseconds, so fromMap takes its text branch on
    // the way back.
    map["CalendarDate"] = calendarDate.toIso8601().toStdString();
    map["TotalOrders"] = totalOrders;
    return map;
}

QString WeekSummaryCalendarTotalsModel::toJson() const {
    return json::writeCompactText(toMap());
}

QString WeekSummaryCalendarTotalsModel::toString() const {
    return QStringLiteral("WeekSummaryCalendarTotalsModel(id: %1, calendarDate: %2, totalOrders: %3)")
        .arg(id)
        .arg(calendarDate.toIso8601())
        .arg(totalOrders);
}

size_t qHash(const WeekSummaryCalendarTotalsModel& totals, size_t seed) {
    // Covers the same three fields as operator==; the date goes in as its ISO text.
    return qHashMulti(seed, totals.id, totals.calendarDate.toIso8601(), totals.totalOrders);
}

} // namespace qv
