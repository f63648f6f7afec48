#pragma once

#include "core/models/api_result.h"
#include "core/models/base_result.h"
#include "core/session/user_info_model.h"
#include "core/session/user_profile_access_model.h"
#include "features/auth/data/ilogin_auth_service.h"
#include "features/auth/model/domain_list_item.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <memory>

namespace qv {

// Between the sign-in screens and the sign-in service: checks the input, enciphers the PIN, reads the
// replies and sets up the session after a sign-in (current user, presence, the rights cache, the idle
// logout). Holds nothing but its service, so any instance serves; operations outlive the facade they
// were started on.
class LoginAuthFacade {
public:
    static inline const QString kLogTag = QStringLiteral("LoginAuthFacade");
    static inline const QString kConnectionFailedText = QStringLiteral(
        "Unable to connect to enpoint address. Make sure endpoint address and path is correct. | "
        "Ref # TOERR-999");
    static inline const QString kSessionExpiredText = QStringLiteral("Session expired due to inactivity.");
    static inline const QString kForcedLogoutRemarks = QStringLiteral("Forced Logout - Session Expired");

    explicit LoginAuthFacade(std::shared_ptr<IloginAuthService> service);

    // PIN sign-in. Invalid input ("VAL-001") and failed calls ("EX9999") come back as local failure
    // results, a failed reply unchanged. A success whose user cannot be read, or whose session set-up
    // fails, throws; a set-up that fails has been rolled back (no current user, logout reported).
    QCoro::Task<ApiResult> authenticatelogin(QString employeeId, QString pin);
    // User-name sign-in; "VAL-002" for a blank user name, otherwise as authenticatelogin.
    QCoro::Task<ApiResult> authenticateDomainLogin(QString loginID, QString password, QString domain);
    // The rights of a profile in reply order; empty for a failed reply. Throws for a reply that
    // cannot be deciphered or read.
    QCoro::Task<QList<UserProfileAccessModel>> getUserProfileMenuAccess(QString profileCode);
    // Unregisters from presence, reports the logout and ends the session here (no current user, idle
    // detector paused). Never throws: a failure is a status-0 result.
    QCoro::Task<BaseResult> logOut(QString remarks);
    // The reply's result when the back end answered with status 1; throws ApiException with
    // kConnectionFailedText otherwise.
    QCoro::Task<BaseResult> apiConnectionCheck(QString baseUrl);
    // Never empty and never throws: every failure gives ("Local System Login", ".") and a log entry.
    QCoro::Task<QList<DomainListItem>> getDomainList();
    // The idle detector's callback: shows "/login" alone now, the snack bar on the next turn, and
    // the forced logout after that.
    void handleAutoLogout();

    // The local failure results.
    static ApiResult localFailure(const QString& code, const QString& message);

private:
    static QCoro::Task<> _completePostLoginSetup(std::shared_ptr<IloginAuthService> service,
                                                 UserInfoModel user);
    static QCoro::Task<> setUpSessionOrRollBack(std::shared_ptr<IloginAuthService> service,
                                                UserInfoModel user);
    static QCoro::Task<BaseResult> logOutWith(std::shared_ptr<IloginAuthService> service, QString remarks);

    std::shared_ptr<IloginAuthService> service_;
};

} // namespace qv
