/*
 * Asks the back end for the work orders of one equipment and reads the reply into rows; the filter
 * is part of the request, so no row is dropped here for its equipment.
 */
#include "features/equipment_maintenance/providers/work_order_by_equipment.h"

#include "features/equipment_maintenance/data/em_work_order_service.h"
#include "features/equipment_maintenance/providers/em_rows.h"

namespace qv {

WorkOrderByEquipment::WorkOrderByEquipment(qint64 id)
    : id_(id) {}

QCoro::Task<QList<EMWorkOrderModel>> WorkOrderByEquipment::build() {
    ordered_json filter;
    // id_ goes into the request before the first wait; after it, only locals of the coroutine are
    // used.
    filter["equipment_id"] = id_;
    const QString request = allRowsRequest(std::move(filter));
    const auto service = std::make_shared<EMWorkOrderService>();
    ApiResult reply = co_await service->workOrderListSelect(request);
    QList<EMWorkOrderModel> rows =
        co_await readRowsOrFailure<EMWorkOrderModel>(std::move(reply), EMWorkOrderService::kListProcedure);
    co_return rows;
}

} // namespace qv
