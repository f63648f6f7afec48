/*
 * Each method turns one store-order request into one generic API call: it pairs a fixed procedure
 * name with the caller's JSON text, waits for the reply and returns the ApiResult unchanged. The
 * text is neither parsed nor checked here, so the caller must build what the procedure expects.
 */
#include "features/orders/data/ruk_stores_service.h"

#include "core/utils/ccommon.h"

namespace qv {

QCoro::Task<ApiResult> RukStoresService::loadAllowedOrderShipDates(QString json) {
    // The parameter lives in the coroutine's frame until the call is done; after the move it must
    // not be read here.
    co_return co_await CCommon::sendGenericAPIRequest(kAllowedShipDatesProcedure, std::move(json));
}

QCoro::Task<ApiResult> RukStoresService::getStoreItemDetailSelect(QString json) {
    co_return co_await CCommon::sendGenericAPIRequest(kItemDetailProcedure, std::move(json));
}

QCoro::Task<ApiResult> RukStoresService::rukOrderSelectByID(QString json) {
    co_return co_await CCommon::sendGenericAPIRequest(kOrderByIdProcedure, std::move(json));
}

QCoro::Task<ApiResult> RukStoresService::rukNewOrderSave(QString json) {
    co_return co_await CCommon::sendGenericAPIRequest(kNewOrderSaveProcedure, std::move(json));
}

QCoro::Task<ApiResult> RukStoresService::getStoreInfoByID(QString json) {
    co_return co_await CCommon::sendGenericAPIRequest(kStoreByIdProcedure, std::move(json));
}

QCoro::Task<ApiResult> RukStoresService::rukProductsListSelect(QString json) {
    co_return co_await CCommon::sendGenericAPIRequest(kProductSearchProcedure, std::move(json));
}

QCoro::Task<ApiResult> RukStoresService::loadOrdersList(QString json) {
    co_return co_await CCommon::sendGenericAPIRequest(kOrderListProcedure, std::move(json));
}

} // namespace qv
