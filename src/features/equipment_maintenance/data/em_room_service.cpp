/*
 * Forwards the room calls to the generic request, each with its own procedure name and the
 * caller's JSON.
 */
#include "features/equipment_maintenance/data/em_room_service.h"

#include "core/utils/ccommon.h"

namespace qv {

// The method suspends at co_await until the request completes, so the calling thread is not
// blocked here.
QCoro::Task<ApiResult> EmRoomService::getEMRoomDropdown(QString json) {
    co_return co_await CCommon::sendGenericAPIRequest(kDropdownProcedure, std::move(json));
}

QCoro::Task<ApiResult> EmRoomService::emRoomInsert(QString json) {
    co_return co_await CCommon::sendGenericAPIRequest(kInsertProcedure, std::move(json));
}

QCoro::Task<ApiResult> EmRoomService::emRoomUpdate(QString json) {
    co_return co_await CCommon::sendGenericAPIRequest(kUpdateProcedure, std::move(json));
}

// Unlike the list select below, this one runs the by-ID procedure, though the method name does not
// say so.
QCoro::Task<ApiResult> EmRoomService::emRoomSelect(QString json) {
    co_return co_await CCommon::sendGenericAPIRequest(kByIdProcedure, std::move(json));
}

QCoro::Task<ApiResult> EmRoomService::getEMRoomListSelect(QString json) {
    co_return co_await CCommon::sendGenericAPIRequest(kListProcedure, std::move(json));
}

QCoro::Task<ApiResult> EmRoomService::emRoomDelete(QString json) {
    co_return co_await CCommon::sendGenericAPIRequest(kDeleteProcedure, std::move(json));
}

} // namespace qv
