/*
 * Sends each equipment call as a procedure name plus the caller's JSON and returns the awaited
 * ApiResult as it came.
 */
#include "features/equipment_maintenance/data/em_equipment_service.h"

#include "core/utils/ccommon.h"

namespace qv {

// Taking json by value stores it in the coroutine frame, so the caller's string may be gone before
// the task finishes.
QCoro::Task<ApiResult> EMEquipmentService::equipmentListMainSelect(QString json) {
    co_return co_await CCommon::sendGenericAPIRequest(kListProcedure, std::move(json));
}

QCoro::Task<ApiResult> EMEquipmentService::equipmentByIDSelect(QString json) {
    co_return co_await CCommon::sendGenericAPIRequest(kByIdProcedure, std::move(json));
}

// Nothing is parsed or checked here, so the text must already be what the procedure expects.
QCoro::Task<ApiResult> EMEquipmentService::equipmentAdd(QString json) {
    co_return co_await CCommon::sendGenericAPIRequest(kInsertProcedure, std::move(json));
}

QCoro::Task<ApiResult> EMEquipmentService::equipmentUpdate(QString json) {
    co_return co_await CCommon::sendGenericAPIRequest(kUpdateProcedure, std::move(json));
}

QCoro::Task<ApiResult> EMEquipmentService::equipmentDelete(QString json) {
    co_return co_await CCommon::sendGenericAPIRequest(kDeleteProcedure, std::move(json));
}

} // namespace qv
