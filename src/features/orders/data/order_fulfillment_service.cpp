/*
 * Forwards each fulfillment operation to the common request sender, pairing the caller's JSON with
 * the procedure name that the class holds for it. The operations differ only in that name, so a
 * wrong constant would still compile and simply run another procedure.
 */
#include "features/orders/data/order_fulfillment_service.h"

#include "core/utils/ccommon.h"

namespace qv {

// The JSON comes by value, so the coroutine owns it while suspended, and is moved on because it is
// used once.
QCoro::Task<ApiResult> OrderFulfillmentService::getWidgetWSCTotalCounts(QString json) {
    co_return co_await CCommon::sendGenericAPIRequest(kCalendarCountsProcedure, std::move(json));
}

// Uses the week calendar's list, not the procedure behind getAllOrdersForFulfillment.
QCoro::Task<ApiResult> OrderFulfillmentService::getPagedOrderList(QString json) {
    co_return co_await CCommon::sendGenericAPIRequest(kWeekListProcedure, std::move(json));
}

QCoro::Task<ApiResult> OrderFulfillmentService::getMyTasksForFulfillment(QString json) {
    co_return co_await CCommon::sendGenericAPIRequest(kMyTasksProcedure, std::move(json));
}

QCoro::Task<ApiResult> OrderFulfillmentService::getAllOrdersForFulfillment(QString json) {
    co_return co_await CCommon::sendGenericAPIRequest(kAllOrdersProcedure, std::move(json));
}

QCoro::Task<ApiResult> OrderFulfillmentService::getOrderSessionList(QString json) {
    co_return co_await CCommon::sendGenericAPIRequest(kSessionListProcedure, std::move(json));
}

QCoro::Task<ApiResult> OrderFulfillmentService::orderSessionLogListInsert(QString json) {
    co_return co_await CCommon::sendGenericAPIRequest(kSessionLogInsertProcedure, std::move(json));
}

QCoro::Task<ApiResult> OrderFulfillmentService::orderUpdate(QString json) {
    co_return co_await CCommon::sendGenericAPIRequest(kOrderUpdateProcedure, std::move(json));
}

QCoro::Task<ApiResult> OrderFulfillmentService::brCoolerSearch(QString json) {
    co_return co_await CCommon::sendGenericAPIRequest(kCoolerSearchProcedure, std::move(json));
}

} // namespace qv
