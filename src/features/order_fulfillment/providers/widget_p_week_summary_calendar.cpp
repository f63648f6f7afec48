/*
 * Loads the per-day counts of one Monday-to-Sunday week and moves the strip between weeks. A move
 * builds the target model, shows the loading state, fetches the counts and publishes the result;
 * picking a day changes the shown model directly. The move counter is what lets a late reply be
 * told from the current one.
 */
#include "features/order_fulfillment/providers/widget_p_week_summary_calendar.h"

#include "features/orders/data/order_fulfillment_service.h"

#include <QPointer>

namespace qv {

namespace {

QString weekParameters(const WeekSummaryCalendarModel& model) {
    ordered_json params;
    params["dateWeekStart"] = model.dateWeekStart.date().toString(QStringLiteral("yyyy-MM-dd")).toStdString();
    params["dateWeekEnd"] = model.dateWeekEnd.date().toString(QStringLiteral("yyyy-MM-dd")).toStdString();
    return json::writeCompactText(params);
}

} // namespace

WidgetPWeekSummaryCalendar::WidgetPWeekSummaryCalendar(std::shared_ptr<IOrderFulfillmentService> service)
    : service_(service ? std::move(service) : std::make_shared<OrderFulfillmentService>()) {}

// dayOfWeek runs from 1 for Monday to 7 for Sunday: a Thursday goes back 1 - 4 = -3 days, a Sunday
// -6.
WeekSummaryCalendarModel WidgetPWeekSummaryCalendar::weekOf(const DateTime& day) {
    const QDate date = day.toLocal().date();
    const DateTime monday = DateTime::fromDate(date.addDays(1 - date.dayOfWeek()));
    return {monday, monday.addDays(6), std::nullopt, std::nullopt, std::nullopt};
}

QCoro::Task<WeekSummaryCalendarModel> WidgetPWeekSummaryCalendar::build() {
    co_return co_await fetchWeekData(weekOf(DateTime::now()));
}

QCoro::Task<WeekSummaryCalendarModel>
WidgetPWeekSummaryCalendar::fetchWeekData(WeekSummaryCalendarModel model) {
    // The coroutine's own share of the service, so it stays alive during the call even if this
    // notifier is destroyed.
    const std::shared_ptr<IOrderFulfillmentService> service = service_;
    try {
        const ApiResult reply = co_await service->getWidgetWSCTotalCounts(weekParameters(model));
        if (reply.bresp.status == 1) {
            model.orderTotals = WeekSummaryCalendarTotalsModel::fromJsonList(json::parse(reply.apiResponse));
        }
    } catch (...) { // the counts are a hint: without them the strip shows zeros
    }
    co_return model;
}

QCoro::Task<> WidgetPWeekSummaryCalendar::shiftWeek(int days) {
    if (!state().hasValue()) {
        co_return;
    }
    const WeekSummaryCalendarModel& shown = state().value();
    const WeekSummaryCalendarModel target = weekOf(shown.dateWeekStart.addDays(days));
    // The copy is made before moveTo replaces the state that `shown` refers to; it carries no
    // picked day because none is passed.
    co_await moveTo(shown.copyWith({.dateWeekStart = target.dateWeekStart, .dateWeekEnd = target.dateWeekEnd}));
}

QCoro::Task<> WidgetPWeekSummaryCalendar::today() {
    const DateTime now = DateTime::now();
    WeekSummaryCalendarModel model = weekOf(now);
    model.selectedDate = now;
    co_await moveTo(std::move(model));
}

QCoro::Task<> WidgetPWeekSummaryCalendar::updateDateSelected(DateTime date) {
    if (!state().hasValue()) {
        co_return;
    }
    const WeekSummaryCalendarModel& shown = state().value();
    const DateTime day = DateTime::fromDate(date.toLocal().date());
    // Compared by local calendar day, since today() stores the time of day as well while a pick
    // here stores midnight.
    const bool samePick = shown.selectedDate && shown.selectedDate->toLocal().date() == day.date();
    setState(AsyncValue<WeekSummaryCalendarModel>::data(
        shown.copyWith({.selectedDate = samePick ? std::nullopt : std::optional<DateTime>(day)})));
}

QCoro::Task<> WidgetPWeekSummaryCalendar::moveTo(WeekSummaryCalendarModel model) {
    const quint64 move = ++moves_;
    QPointer<WidgetPWeekSummaryCalendar> self(this);
    setState(state().toLoading());
    WeekSummaryCalendarModel fetched = co_await fetchWeekData(std::move(model));
    // The pointer is tested before the counter is read through it. After two quick presses the
    // first holds 1 while moves_ is 2, so its reply is dropped.
    if (!self || move != self->moves_) {
        co_return;
    }
    self->setState(AsyncValue<WeekSummaryCalendarModel>::data(std::move(fetched)));
}

} // namespace qv
