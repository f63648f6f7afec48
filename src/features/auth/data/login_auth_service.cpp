/*
 * Each call turns its arguments and the session values in CCommon into a JSON body, posts it to an
 * endpoint path and hands the ApiResult back uninterpreted, so judging a reply is left to the
 * caller. Session values are read when the body is built, before the first suspension, so a later
 * change of user does not alter a request under way. The calls share the local post coroutine,
 * except assignedUsersSelect, which goes through CCommon's generic request.
 */
#include "features/auth/data/login_auth_service.h"

#include "core/models/generic_api_json_request.h"
#include "core/network/api_gateway.h"
#include "core/utils/ccommon.h"
#include "features/auth/data/employee_number.h"
#include "features/auth/model/domain_login_request.h"
#include "features/auth/model/log_out_activity_request.h"
#include "features/auth/model/login_auth_request.h"

namespace qv {

namespace {

QString ipAddressOrEmpty() {
    return CCommon::ipAddress.value_or(QString());
}
// The menu-access and logout bodies carry the device facts as the back end has always received
// them: "null" before start-up has read them.
QString deviceInfoOrNull() {
    return CCommon::deviceInfo.value_or(QStringLiteral("null"));
}

// Takes body and url by value because a coroutine keeps its value parameters in its own frame,
// where they outlast the caller's temporaries. The local shared_ptr likewise holds the gateway
// until the reply is in, even if the application's instance is replaced meanwhile.
QCoro::Task<ApiResult> post(ordered_json body, QString url,
                            int iduration = ApiGateway::kDefaultTimeoutSeconds) {
    const std::shared_ptr<ApiGateway> gateway = ApiGateway::instance();
    ApiResult result = co_await gateway->postJson(std::move(body), std::move(url), iduration);
    co_return result;
}

} // namespace

QCoro::Task<ApiResult> LoginAuthService::authenticatelogin(QString loginID, QString pin) {
    // Wrapping the ID as a JSON string keeps its leading zeros. Missing device facts are passed as
    // empty text, which the request turns into "{}", unlike the "null" of the menu-access and
    // logout bodies.
    const LoginAuthRequest body(ordered_json(loginID), std::move(pin), ipAddressOrEmpty(),
                                CCommon::deviceInfo.value_or(QString()));
    const QString url = CCommon::getRUKAPI(QStringLiteral("/Authenticate/Login/"));
    co_return co_await post(body.toJson(), url);
}

QCoro::Task<ApiResult> LoginAuthService::authenticateDomainLogin(QString loginID, QString password,
                                                                 QString domain) {
    const DomainLoginRequest body(std::move(domain), std::move(loginID), std::move(password),
                                  ipAddressOrEmpty(), CCommon::deviceInfo.value_or(QString()));
    const QString url = CCommon::getRUKAPI(QStringLiteral("/Authenticate/DomainLogin"));
    co_return co_await post(body.toJson(), url);
}

QCoro::Task<ApiResult> LoginAuthService::getUserProfileMenuAccess(QString profileCode) {
    GenericApiJsonRequest body;
    // The user's numeric ID, or 0 when nobody is signed in; the logout sends the employee number
    // instead.
    body.LoginID = CCommon::currentUser ? CCommon::currentUser->ID : 0;
    body.IPAddress = ipAddressOrEmpty();
    body.DeviceInfo = deviceInfoOrNull();
    // The parameters travel as JSON text inside the outer JSON body, so they are serialised here
    // first and escaped again as a string later.
    body.JSONString = json::writeCompactText({{"MenuCategoryCode", ""}, {"ProfileCode", profileCode}});
    const QString url = CCommon::getRUKAPI(QStringLiteral("/Authenticate/ProfileMenuAccess/"));
    co_return co_await post(body.toJson(), url);
}

QCoro::Task<ApiResult> LoginAuthService::logOut(QString remarks) {
    LogOutActivityRequest body;
    // Without a current user the token and login keep their defaults and the logout is still
    // posted. An employee ID that does not parse as a number goes out as 0.
    if (CCommon::currentUser) {
        body.SessionToken = CCommon::currentUser->SessionToken;
        body.LoginID = parseEmployeeNumber(CCommon::currentUser->EmployeeID).value_or(0);
    }
    body.Remarks = std::move(remarks);
    body.IPAddress = ipAddressOrEmpty();
    body.DeviceInfo = deviceInfoOrNull();
    const QString url = CCommon::getRUKAPI(QStringLiteral("/Authenticate/Logout"));
    co_return co_await post(body.toJson(), url);
}

QCoro::Task<ApiResult> LoginAuthService::apiConnectionCheck(QString baseUrl) {
    // The base comes from the caller instead of the endpoint settings, so an address can be tested
    // before it is adopted. It is joined as it stands: a trailing slash would be doubled.
    const QString url = baseUrl + QStringLiteral("/Authenticate/ConnectionCheck");
    co_return co_await post(ordered_json::object(), url, kConnectionCheckTimeoutSeconds);
}

QCoro::Task<ApiResult> LoginAuthService::getDomainList() {
    const QString url = CCommon::getRUKAPI(QStringLiteral("/Authenticate/DomainList"));
    co_return co_await post(ordered_json::object(), url);
}

QCoro::Task<ApiResult> LoginAuthService::assignedUsersSelect(QString json) {
    co_return co_await CCommon::sendGenericAPIRequest(QStringLiteral("dbo.sp_mb_user_assigned_list_select"),
                                                      json);
}

} // namespace qv
