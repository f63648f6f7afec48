/*
 * Forwards the four PM schedule calls to the generic request and passes its ApiResult back without
 * looking at the status.
 */
#include "features/equipment_maintenance/data/em_pm_schedule_service.h"

#include "core/utils/ccommon.h"

namespace qv {

QCoro::Task<ApiResult> EmPMScheduleService::pmScheduleListSelect(QString json) {
    co_return co_await CCommon::sendGenericAPIRequest(kListProcedure, std::move(json));
}

// The status is left for the caller to check; reaching co_return does not mean that the row was
// stored.
QCoro::Task<ApiResult> EmPMScheduleService::pmScheduleInsert(QString json) {
    co_return co_await CCommon::sendGenericAPIRequest(kInsertProcedure, std::move(json));
}

QCoro::Task<ApiResult> EmPMScheduleService::pmScheduleUpdate(QString json) {
    co_return co_await CCommon::sendGenericAPIRequest(kUpdateProcedure, std::move(json));
}

QCoro::Task<ApiResult> EmPMScheduleService::pmScheduleDelete(QString json) {
    co_return co_await CCommon::sendGenericAPIRequest(kDeleteProcedure, std::move(json));
}

} // namespace qv
