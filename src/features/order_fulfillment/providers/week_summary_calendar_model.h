#pragma once

#include "core/json/json.h"
#include "core/paging/paginated_state.h"
#include "core/time/date_time.h"
#include "features/order_fulfillment/model/week_summary_calendar_totals_model.h"
#include "features/orders/model/ruk_order_model.h"

#include <QList>
#include <QString>
#include <optional>

namespace qv {

// The week strip's state: the week shown (Monday 00:00 to six days later), the picked day and the per-day
// counts of the back end.
struct WeekSummaryCalendarModel {
    DateTime dateWeekStart;
    DateTime dateWeekEnd;
    std::optional<DateTime> selectedDate;                             // none: the whole week
    std::optional<PaginatedState<RukOrderModel>> orders;              // carried along; nothing here sets it
    std::optional<QList<WeekSummaryCalendarTotalsModel>> orderTotals; // none until a load succeeds

    // From now to now plus six days, nothing picked, no counts, the orders loading.
    static WeekSummaryCalendarModel empty();

    struct Changes {
        std::optional<DateTime> dateWeekStart;
        std::optional<DateTime> dateWeekEnd;
        std::optional<DateTime> selectedDate; // not given: the copy has no picked day
        std::optional<QList<WeekSummaryCalendarTotalsModel>> orderTotals;
    };
    // The picked day is kept only when passed on; orders are always kept.
    WeekSummaryCalendarModel copyWith(const Changes& changes) const;

    // "dateWeekStart", "dateWeekEnd", "selectedDate" (ISO 8601; null when nothing is picked), "orders" (the
    // paged state's map or null), "orderTotals" (null before a load).
    ordered_json toMap() const;
    QString toJson() const;
    QString toString() const;

    // By dateWeekStart, selectedDate and orders only: the week's end follows from its start, and new
    // counts alone do not make another model.
    friend bool operator==(const WeekSummaryCalendarModel& a, const WeekSummaryCalendarModel& b);
};

size_t qHash(const WeekSummaryCalendarModel& model, size_t seed = 0);

} // namespace qv
