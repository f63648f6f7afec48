#pragma once

#include "features/auth/data/ilogin_auth_service.h"

namespace qv {

// Posts the sign-in bodies through the application's ApiGateway. Stateless: it reads the session's
// values (current user, device facts) and the endpoint settings at each call.
class LoginAuthService : public IloginAuthService {
public:
    static constexpr int kConnectionCheckTimeoutSeconds = 30;

    QCoro::Task<ApiResult> authenticatelogin(QString loginID, QString pin) override;
    QCoro::Task<ApiResult> authenticateDomainLogin(QString loginID, QString password,
                                                   QString domain) override;
    QCoro::Task<ApiResult> getUserProfileMenuAccess(QString profileCode) override;
    QCoro::Task<ApiResult> logOut(QString remarks) override;
    QCoro::Task<ApiResult> apiConnectionCheck(QString baseUrl) override;
    QCoro::Task<ApiResult> getDomainList() override;
    QCoro::Task<ApiResult> assignedUsersSelect(QString json) override;
};

} // namespace qv
