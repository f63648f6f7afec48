#pragma once

#include "core/state/async_notifier.h"
#include "core/state/provider.h"
#include "features/order_fulfillment/providers/week_summary_calendar_model.h"
#include "features/orders/data/iorder_fulfillment_service.h"

#include <QCoroTask>
#include <memory>

namespace qv {

// The week strip's notifier: starts at the current ISO week (Monday 00:00 local, "now" from the clock)
// with its per-day counts.
class WidgetPWeekSummaryCalendar : public AsyncNotifier<WeekSummaryCalendarModel> {
public:
    explicit WidgetPWeekSummaryCalendar(std::shared_ptr<IOrderFulfillmentService> service = {});

    // The week of `day`: Monday 00:00 local to six calendar days later, nothing picked.
    static WeekSummaryCalendarModel weekOf(const DateTime& day);
    // The model with the counts of its week. Never fails: a failed or unreadable reply gives the model
    // unchanged, its picked day included.
    QCoro::Task<WeekSummaryCalendarModel> fetchWeekData(WeekSummaryCalendarModel model);

    // The week before or after the shown one, nothing picked, with its counts. Ignored until the first
    // week has arrived.
    QCoro::Task<> next() { return shiftWeek(7); }
    QCoro::Task<> previous() { return shiftWeek(-7); }
    // The current week with now picked, then its counts.
    QCoro::Task<> today();
    // Picks the day, or clears the pick when that day is already picked; shown at once, nothing is
    // asked of the back end. Ignored until the first week has arrived.
    QCoro::Task<> updateDateSelected(DateTime date);

protected:
    QCoro::Task<WeekSummaryCalendarModel> build() override;

private:
    QCoro::Task<> shiftWeek(int days);
    // Shows the model's week loading, then the model with its counts, unless a later move has begun:
    // quick presses always end on the week of the last one.
    QCoro::Task<> moveTo(WeekSummaryCalendarModel model);

    std::shared_ptr<IOrderFulfillmentService> service_;
    quint64 moves_ = 0;
};

// Ends with the last screen watching it; the next one starts again at the current week.
inline const Provider<WidgetPWeekSummaryCalendar> widgetPWeekSummaryCalendarProvider{
    "widgetPWeekSummaryCalendarProvider",
    [](ProviderContainer&) { return std::make_shared<WidgetPWeekSummaryCalendar>(); }, Lifetime::AutoDispose};

} // namespace qv
