/*
 * Binds the shared list logic to the procedure that returns all orders. Filters pass through
 * applyFilters into the base's query, and the base calls fetch back with the finished request
 * text. filtersByAssignee keeps its default here, so an assignee that is set and not empty goes
 * into the request.
 */
#pragma once

#include "core/state/provider.h"
#include "features/order_fulfillment/providers/fulfillment_list_notifier.h"
#include "features/orders/data/order_fulfillment_service.h"

namespace qv {

// Every order (List tab).
class OfOrderList : public FulfillmentListNotifier {
public:
    explicit OfOrderList(std::shared_ptr<IOrderFulfillmentService> service = {})
        : FulfillmentListNotifier(std::move(service), OrderFulfillmentService::kAllOrdersProcedure) {}

    const std::optional<QString>& assignedToFilter() const { return assignedToFilter_; }

    QCoro::Task<> applyFilters(QString searchKey, QList<qint64> orderStatusFilter,
                               std::optional<qint64> shipMethodFilter,
                               std::optional<QString> assignedToFilter, std::optional<qint64> priorityFilter,
                               QString sortField, QString sortDirection) {
        // The values fill Query by position and must follow its field order. Swapped sort strings
        // would still compile, but the base would then fall back to its default sort.
        return applyQuery({std::move(searchKey), std::move(orderStatusFilter), shipMethodFilter,
                           std::move(assignedToFilter), priorityFilter, std::move(sortField),
                           std::move(sortDirection)});
    }
    // Keeps the current query, so filters set earlier still apply.
    QCoro::Task<> loadInitial() { return loadPage(1); }

protected:
    QCoro::Task<ApiResult> fetch(IOrderFulfillmentService& service, QString jsonText) override {
        return service.getAllOrdersForFulfillment(std::move(jsonText));
    }
};

// Keeps its query, page and orders for the life of the app.
inline const Provider<OfOrderList> ofOrderListProvider{
    "ofOrderListProvider", [](ProviderContainer&) { return std::make_shared<OfOrderList>(); },
    Lifetime::KeepAlive};

} // namespace qv
