#pragma once

#include "core/models/api_result.h"

#include <QCoroTask>
#include <QString>

namespace qv {

// The transport side of sign-in: one call per authentication endpoint, plus the assignable users.
// Every outcome is an ApiResult; network failures come back as status-0 results.
class IloginAuthService {
public:
    virtual ~IloginAuthService() = default;

    // `pin` is the enciphered PIN field; `loginID` the employee ID as typed.
    virtual QCoro::Task<ApiResult> authenticatelogin(QString loginID, QString pin) = 0;
    virtual QCoro::Task<ApiResult> authenticateDomainLogin(QString loginID, QString password,
                                                           QString domain) = 0;
    virtual QCoro::Task<ApiResult> getUserProfileMenuAccess(QString profileCode) = 0;
    virtual QCoro::Task<ApiResult> logOut(QString remarks) = 0;
    // `baseUrl` is "https://" + address + path of the endpoint being tested.
    virtual QCoro::Task<ApiResult> apiConnectionCheck(QString baseUrl) = 0;
    virtual QCoro::Task<ApiResult> getDomainList() = 0;
    // `json`: the JSON text of {"MenuCode": ...}.
    virtual QCoro::Task<ApiResult> assignedUsersSelect(QString json) = 0;
};

} // namespace qv
