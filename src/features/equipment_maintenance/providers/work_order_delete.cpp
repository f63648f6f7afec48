/*
 * Sends one delete request holding just the work order's id, through a service that lives for this
 * call.
 */
#include "features/equipment_maintenance/providers/work_order_delete.h"

#include "features/equipment_maintenance/data/em_work_order_service.h"
#include "features/equipment_maintenance/providers/em_rows.h"

namespace qv {

QCoro::Task<BaseResult> WorkOrderDelete::deleteWorkOrder(qint64 id) {
    ordered_json request;
    request["id"] = id;
    const auto service = std::make_shared<EMWorkOrderService>();
    try {
        // Both the request and its wait are inside the try, so an exception from either ends as a
        // result.
        co_return (co_await service->workOrderDelete(json::writeCompactText(request))).bresp;
    } catch (const std::exception& e) {
        co_return unexpectedResult(e);
    }
}

} // namespace qv
