/*
 * Holds the value behaviour of the week calendar's model: its starting state, changed copies, JSON
 * and text forms, equality and hash. The JSON form carries all five fields, while equality and the
 * hash rest on the week start, the selected date and the orders.
 */
#include "features/order_fulfillment/providers/week_summary_calendar_model.h"

#include <QHashFunctions>

namespace qv {

namespace {

// Two absent lists are equal; an absent one never equals a present one, even if that is empty.
bool sameOrders(const std::optional<PaginatedState<RukOrderModel>>& a,
                const std::optional<PaginatedState<RukOrderModel>>& b) {
    if (!a || !b) {
        return a.has_value() == b.has_value();
    }
    return a->items == b->items && a->isLoading == b->isLoading && a->isLoadingMore == b->isLoadingMore &&
           a->hasMore == b->hasMore && a->page == b->page && a->error == b->error &&
           a->totalCount == b->totalCount;
}

QString isoOrEmpty(const std::optional<DateTime>& at) {
    return at ? at->toIso8601() : QString();
}

} // namespace

// Both ends come from one reading of the clock. The week counts its first day, so adding 6 gives
// seven days: the 1st to the 7th.
WeekSummaryCalendarModel WeekSummaryCalendarModel::empty() {
    const DateTime now = DateTime::now();
    return {now, now.addDays(6), std::nullopt, PaginatedState<RukOrderModel>::loading(), std::nullopt};
}

// selectedDate has no fallback to the current value, so a caller that wants to keep the date must
// pass it again. The orders are carried over unchanged, and totals can be replaced but not
// cleared.
WeekSummaryCalendarModel WeekSummaryCalendarModel::copyWith(const Changes& c) const {
    return {c.dateWeekStart.value_or(dateWeekStart), c.dateWeekEnd.value_or(dateWeekEnd), c.selectedDate,
            orders, c.orderTotals ? c.orderTotals : orderTotals};
}

ordered_json WeekSummaryCalendarModel::toMap() const {
    ordered_json map;
    map["dateWeekStart"] = dateWeekStart.toIso8601().toStdString();
    map["dateWeekEnd"] = dateWeekEnd.toIso8601().toStdString();
    // Absent values are written as null, so the key is there either way.
    map["selectedDate"] =
        selectedDate ? ordered_json(selectedDate->toIso8601().toStdString()) : ordered_json();
    map["orders"] = orders ? orders->toMap() : ordered_json();
    if (orderTotals) {
        ordered_json totals = ordered_json::array();
        for (const WeekSummaryCalendarTotalsModel& day : *orderTotals) {
            totals.push_back(day.toMap());
        }
        map["orderTotals"] = std::move(totals);
    } else {
        map["orderTotals"] = nullptr;
    }
    return map;
}

QString WeekSummaryCalendarModel::toJson() const {
    return json::writeCompactText(toMap());
}

QString WeekSummaryCalendarModel::toString() const {
    // One arg call with all three texts fills the places in a single pass, so a "%1" inside the
    // orders' JSON stays as it is.
    return QStringLiteral("WeekSummaryCalendarModel(dateWeekStart: %1, selectedDate: %2, orders: %3)")
        .arg(dateWeekStart.toIso8601(), selectedDate ? selectedDate->toIso8601() : QStringLiteral("null"),
             orders ? json::writeCompactText(orders->toMap()) : QStringLiteral("null"));
}

bool operator==(const WeekSummaryCalendarModel& a, const WeekSummaryCalendarModel& b) {
    return a.dateWeekStart == b.dateWeekStart && a.selectedDate == b.selectedDate &&
           sameOrders(a.orders, b.orders);
}

// Takes in only fields that operator== compares; adding another could give equal models different
// hashes. Orders count by number, so two lists of 30 different orders may collide, and equality
// then tells them apart.
size_t qHash(const WeekSummaryCalendarModel& model, size_t seed) {
    const PaginatedState<RukOrderModel>* orders = model.orders ? &*model.orders : nullptr;
    return qHashMulti(seed, model.dateWeekStart.toIso8601(), isoOrEmpty(model.selectedDate),
                      orders != nullptr, orders ? orders->items.size() : 0, orders ? orders->page : 0,
                      orders ? orders->totalCount : 0);
}

} // namespace qv
