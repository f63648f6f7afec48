/*
 * Forwards the location calls to the generic request, one procedure per method. The six bodies
 * differ only in the constant they pass, so that pairing decides which operation runs.
 */
#include "features/equipment_maintenance/data/em_location_service.h"

#include "core/utils/ccommon.h"

namespace qv {

// The dropdown has a procedure of its own, separate from the list select below.
QCoro::Task<ApiResult> EmLocationService::getEMLocationDropdown(QString json) {
    co_return co_await CCommon::sendGenericAPIRequest(kDropdownProcedure, std::move(json));
}

QCoro::Task<ApiResult> EmLocationService::emLocationInsert(QString json) {
    co_return co_await CCommon::sendGenericAPIRequest(kInsertProcedure, std::move(json));
}

QCoro::Task<ApiResult> EmLocationService::emLocationUpdate(QString json) {
    co_return co_await CCommon::sendGenericAPIRequest(kUpdateProcedure, std::move(json));
}

// The coroutine owns its json and moves it into the request, so it must not be read after that
// call.
QCoro::Task<ApiResult> EmLocationService::emLocationByIDSelect(QString json) {
    co_return co_await CCommon::sendGenericAPIRequest(kByIdProcedure, std::move(json));
}

QCoro::Task<ApiResult> EmLocationService::getEMLocationListSelect(QString json) {
    co_return co_await CCommon::sendGenericAPIRequest(kListProcedure, std::move(json));
}

QCoro::Task<ApiResult> EmLocationService::emLocationDelete(QString json) {
    co_return co_await CCommon::sendGenericAPIRequest(kDeleteProcedure, std::move(json));
}

} // namespace qv
