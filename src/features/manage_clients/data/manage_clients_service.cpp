/*
 * Each call passes its procedure name and the moved JSON text to CCommon::sendGenericAPIRequest
 * and returns what it yields. Nothing is caught here, so exceptions travel on to the awaiting
 * caller.
 */
#include "features/manage_clients/data/manage_clients_service.h"

#include "core/utils/ccommon.h"

namespace qv {

QCoro::Task<ApiResult> ManageClientsService::clientListSelect(QString json) {
    co_return co_await CCommon::sendGenericAPIRequest(kListProcedure, std::move(json));
}

QCoro::Task<ApiResult> ManageClientsService::clientSave(QString json) {
    co_return co_await CCommon::sendGenericAPIRequest(kSaveProcedure, std::move(json));
}

QCoro::Task<ApiResult> ManageClientsService::clientDelete(QString json) {
    co_return co_await CCommon::sendGenericAPIRequest(kDeleteProcedure, std::move(json));
}

} // namespace qv
