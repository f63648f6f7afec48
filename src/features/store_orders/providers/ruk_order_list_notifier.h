#pragma once

#include "core/paging/paginated_list_notifier.h"
#include "features/orders/data/iruk_stores_service.h"
#include "features/orders/data/ruk_stores_service.h"
#include "features/orders/model/ruk_order_model.h"

#include <QList>
#include <memory>

namespace qv {

// A store-order list: the order list procedure with a fixed page size and status filter, which every
// request carries after the paging keys (or in the place the filter text gives it).
template <typename State = PaginatedState<RukOrderModel>>
class RukOrderListNotifier : public PaginatedListNotifier<RukOrderModel, State> {
public:
    const QList<qint64>& orderStatusFilter() const { return statusFilter_; }

protected:
    RukOrderListNotifier(int pagingLimit, QList<qint64> statusFilter,
                         std::shared_ptr<IRukStoresService> service)
        : PaginatedListNotifier<RukOrderModel, State>(pagingLimit, RukStoresService::kOrderListProcedure)
        , statusFilter_(std::move(statusFilter))
        , service_(service ? std::move(service) : std::make_shared<RukStoresService>()) {}

    QCoro::Task<ApiResult> fetch(QString jsonText) override {
        const std::shared_ptr<IRukStoresService> service = service_;
        co_return co_await service->loadOrdersList(std::move(jsonText));
    }
    void addFixedParameters(ordered_json& params) const override {
        ordered_json statuses = ordered_json::array();
        for (qint64 status : statusFilter_) {
            statuses.push_back(status);
        }
        params["orderStatusFilter"] = std::move(statuses);
    }

private:
    QList<qint64> statusFilter_;
    std::shared_ptr<IRukStoresService> service_;
};

} // namespace qv
