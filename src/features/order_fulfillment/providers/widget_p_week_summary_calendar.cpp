#include "features/order_fulfillment/providers/widget_p_week_summary_calendar.h"

#include "features/order_fulfillment/data/order_fulfillment_service.h"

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

} // namespace qv
