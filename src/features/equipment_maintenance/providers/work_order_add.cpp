/*
 * Writes a new work order as compact JSON, sends it as an insert and keeps just the result part of
 * the reply.
 */
#include "features/equipment_maintenance/providers/work_order_add.h"

#include "features/equipment_maintenance/data/em_work_order_service.h"
#include "features/equipment_maintenance/providers/em_rows.h"

namespace qv {

QCoro::Task<BaseResult> WorkOrderAdd::save(EMWorkOrderModel workOrder) {
    const auto service = std::make_shared<EMWorkOrderService>();
    try {
        // A failure in toJson() is caught too, since the text is built inside the try.
        co_return (co_await service->workOrderInsert(json::writeCompactText(workOrder.toJson()))).bresp;
    } catch (const std::exception& e) {
        co_return unexpectedResult(e);
    }
}

} // namespace qv
