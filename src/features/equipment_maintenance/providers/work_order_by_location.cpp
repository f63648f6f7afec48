#include "features/equipment_maintenance/providers/work_order_by_location.h"

#include "features/equipment_maintenance/data/em_work_order_service.h"
#include "features/equipment_maintenance/providers/em_rows.h"

namespace qv {

WorkOrderByLocation::WorkOrderByLocation(qint64 id)
    : id_(id) {}

QCoro::Task<QList<EMWorkOrderModel>> WorkOrderByLocation::build() {
    // The family may end while the reply is awaited: nothing of it is read after the wait.
    const qint64 id = id_;
    const auto service = std::make_shared<EMWorkOrderService>();
    ApiResult reply = co_await service->workOrderListSelect(allRowsRequest());
    QList<EMWorkOrderModel> rows =
        co_await readRowsOrFailure<EMWorkOrderModel>(std::move(reply), EMWorkOrderService::kListProcedure);
    co_return rowsOfLocation(std::move(rows), id, &EMWorkOrderModel::locationId);
}

} // namespace qv
