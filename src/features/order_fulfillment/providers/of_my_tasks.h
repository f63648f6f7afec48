#pragma once

#include "core/state/provider.h"
#include "features/order_fulfillment/providers/fulfillment_list_notifier.h"
#include "features/orders/data/order_fulfillment_service.h"

namespace qv {

// The signed-in user's orders (My Tasks tab). The back end knows the user from the request's envelope,
// so the query has no assignee.
class OfMyTasks : public FulfillmentListNotifier {
public:
    explicit OfMyTasks(std::shared_ptr<IOrderFulfillmentService> service = {})
        : FulfillmentListNotifier(std::move(service), OrderFulfillmentService::kMyTasksProcedure) {}

    QCoro::Task<> applyFilters(QString searchKey, QList<qint64> orderStatusFilter,
                               std::optional<qint64> shipMethodFilter, std::optional<qint64> priorityFilter,
                               QString sortField, QString sortDirection) {
        return applyQuery({std::move(searchKey), std::move(orderStatusFilter), shipMethodFilter, std::nullopt,
                           priorityFilter, std::move(sortField), std::move(sortDirection)});
    }
    QCoro::Task<> loadInitial() { return loadPage(1); }

protected:
    QCoro::Task<ApiResult> fetch(IOrderFulfillmentService& service, QString jsonText) override {
        return service.getMyTasksForFulfillment(std::move(jsonText));
    }
    bool filtersByAssignee() const override { return false; }
};

// Keeps its query, page and orders for the life of the app.
inline const Provider<OfMyTasks> ofMyTasksProvider{
    "ofMyTasksProvider", [](ProviderContainer&) { return std::make_shared<OfMyTasks>(); },
    Lifetime::KeepAlive};

} // namespace qv
