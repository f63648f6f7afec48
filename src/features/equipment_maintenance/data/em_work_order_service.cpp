/*
 * Forwards the four work order calls to the generic request, choosing the operation only by the
 * procedure constant.
 */
#include "features/equipment_maintenance/data/em_work_order_service.h"

#include "core/utils/ccommon.h"

namespace qv {

QCoro::Task<ApiResult> EMWorkOrderService::workOrderListSelect(QString json) {
    co_return co_await CCommon::sendGenericAPIRequest(kListProcedure, std::move(json));
}

QCoro::Task<ApiResult> EMWorkOrderService::workOrderInsert(QString json) {
    co_return co_await CCommon::sendGenericAPIRequest(kInsertProcedure, std::move(json));
}

// Insert and update take the same kind of argument, so the compiler cannot catch a swapped
// constant.
QCoro::Task<ApiResult> EMWorkOrderService::workOrderUpdate(QString json) {
    co_return co_await CCommon::sendGenericAPIRequest(kUpdateProcedure, std::move(json));
}

QCoro::Task<ApiResult> EMWorkOrderService::workOrderDelete(QString json) {
    co_return co_await CCommon::sendGenericAPIRequest(kDeleteProcedure, std::move(json));
}

} // namespace qv
