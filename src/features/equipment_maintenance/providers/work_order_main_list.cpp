/*
 * Ties the paged list to the work-order service: fetch passes the request text on unchanged and
 * returns the reply as it came.
 */
#include "features/equipment_maintenance/providers/work_order_main_list.h"

namespace qv {

WorkOrderMainList::WorkOrderMainList()
    : PaginatedListNotifier<EMWorkOrderModel>(kPageSize, EMWorkOrderService::kListProcedure) {}

QCoro::Task<ApiResult> WorkOrderMainList::fetch(QString jsonText) {
    // The local copy keeps the service alive through the wait even if the list is destroyed
    // meanwhile.
    const std::shared_ptr<EMWorkOrderService> service = service_;
    co_return co_await service->workOrderListSelect(std::move(jsonText));
}

} // namespace qv
