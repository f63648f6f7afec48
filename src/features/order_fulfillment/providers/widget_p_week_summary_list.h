#pragma once

#include "core/state/provider.h"
#include "features/order_fulfillment/providers/fulfillment_list_notifier.h"
#include "features/orders/data/order_fulfillment_service.h"

namespace qv {

// The orders of the week or the day picked in the week strip (home tab). Its date keys ("dateWeekStart"
// and, with a picked day, "selectedDate") come from loadInitial and survive resetFilters.
class WidgetPWeekSummaryList : public FulfillmentListNotifier {
public:
    explicit WidgetPWeekSummaryList(std::shared_ptr<IOrderFulfillmentService> service = {})
        : FulfillmentListNotifier(std::move(service), OrderFulfillmentService::kWeekListProcedure) {}

    const std::optional<QString>& assignedToFilter() const { return assignedToFilter_; }
    const ordered_json& dateParams() const { return dateParams_; }

    QCoro::Task<> applyFilters(QString searchKey, QList<qint64> orderStatusFilter,
                               std::optional<qint64> shipMethodFilter,
                               std::optional<QString> assignedToFilter, std::optional<qint64> priorityFilter,
                               QString sortField, QString sortDirection) {
        return applyQuery({std::move(searchKey), std::move(orderStatusFilter), shipMethodFilter,
                           std::move(assignedToFilter), priorityFilter, std::move(sortField),
                           std::move(sortDirection)});
    }
    // The JSON text of an object whose entries become the date keys; "" drops them. Then page 1.
    // Throws JsonReadError for text that is no JSON object, before anything changes.
    QCoro::Task<> loadInitial(const QString& jsonText);
    QCoro::Task<> refresh() { return loadPage(1); }

protected:
    QCoro::Task<ApiResult> fetch(IOrderFulfillmentService& service, QString jsonText) override {
        return service.getPagedOrderList(std::move(jsonText));
    }
    void addDateParameters(ordered_json& params) const override;

private:
    ordered_json dateParams_ = ordered_json::object();
};

// Keeps its query, dates, page and orders for the life of the app.
inline const Provider<WidgetPWeekSummaryList> widgetPWeekSummaryListProvider{
    "widgetPWeekSummaryListProvider",
    [](ProviderContainer&) { return std::make_shared<WidgetPWeekSummaryList>(); }, Lifetime::KeepAlive};

} // namespace qv
