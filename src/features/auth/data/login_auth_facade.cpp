/*
 * Carries sign-in, logout, the connection test and the domain list from the transport service to
 * the local session state. Both sign-ins take the same path: call the service, read the user row,
 * then set up the current user, presence, the rights cache and the idle timeout, and log out again
 * if that setup fails. Refused sign-ins come back as results with a status other than 1, while
 * failures after an accepted one are thrown. Coroutines and callbacks hold their own shared
 * pointer to the service, so it outlives the facade that started them.
 */
#include "features/auth/data/login_auth_facade.h"

#include "core/async/spawn.h"
#include "core/idle/idle_detector.h"
#include "core/logging/app_logger.h"
#include "core/logging/readable_type_name.h"
#include "core/models/api_exception.h"
#include "core/session/hive_user_menu_access.h"
#include "core/settings/box_names.h"
#include "core/storage/box_store.h"
#include "core/utils/ccommon.h"
#include "features/auth/data/employee_number.h"
#include "features/auth/data/presence_session.h"
#include "features/auth/data/session_navigator.h"
#include "features/auth/data/session_notices.h"

#include <QTimer>
#include <typeinfo>

namespace qv {

namespace {

const QString kUnexpectedErrorText =
    QStringLiteral("An error has occured while processing the request. Please try again later.");
constexpr qsizetype kLoggedResponseChars = 500;

// The user row of a sign-in reply: the first element of a list, or (domain login) the row alone.
UserInfoModel readUserRow(const QByteArray& apiResponse, bool rowAloneAllowed) {
    const ordered_json doc = json::parse(apiResponse);
    if (doc.is_array()) {
        if (doc.empty()) {
            throw JsonReadError("apiResponse", "the sign-in reply lists no user");
        }
        return UserInfoModel::fromJson(json::requireObject(doc.front(), "apiResponse[0]"));
    }
    if (!rowAloneAllowed) {
        throw JsonReadError("apiResponse", "the sign-in reply is no list");
    }
    return UserInfoModel::fromJson(json::requireObject(doc, "apiResponse"));
}

// Deciphers only what the reply itself marks as enciphered; other payloads pass through unchanged.
QByteArray payloadOf(const ApiResult& reply) {
    return reply.isApiResponseEncrypted ? CCommon::decrypt(QString::fromUtf8(reply.apiResponse)).toUtf8()
                                        : reply.apiResponse;
}

// All or nothing: a single row that is no object throws, so a partly read list is never returned.
QList<UserProfileAccessModel> readRights(const ApiResult& reply) {
    const ordered_json doc = json::parse(payloadOf(reply));
    if (!doc.is_array()) {
        throw JsonReadError("apiResponse", "the rights reply is no list");
    }
    QList<UserProfileAccessModel> rights;
    rights.reserve(static_cast<qsizetype>(doc.size()));
    for (const ordered_json& row : doc) {
        rights.append(UserProfileAccessModel::fromJson(json::requireObject(row, "apiResponse[]")));
    }
    return rights;
}

// A received flag as the box keeps it. Only booleans and numbers can grant, so anything that is no
// scalar is kept as null.
BoxValue toBoxFlag(const ordered_json& flag) {
    if (flag.is_boolean()) {
        return BoxValue(flag.get<bool>());
    }
    if (flag.is_number_integer()) {
        return BoxValue(flag.get<qint64>());
    }
    if (flag.is_number_float()) {
        return BoxValue(flag.get<double>());
    }
    if (flag.is_string()) {
        return BoxValue(flag.get<QString>());
    }
    return BoxValue();
}

// For an administrator every flag is stored as true, whatever the reply says; the three codes are
// copied as they came.
HiveUserMenuAccess toCachedRow(const UserProfileAccessModel& access, bool administrator) {
    const auto flag = [administrator](const ordered_json& value) {
        return administrator ? BoxValue(true) : toBoxFlag(value);
    };
    return {access.profileCode,     access.menuCode,       access.menuCategCode,   flag(access.hasView),
            flag(access.hasCreate), flag(access.hasEdit),  flag(access.hasDelete), flag(access.hasApprove),
            flag(access.hasCancel), flag(access.hasReturn)};
}

// Starts the rights cache afresh with the rows of this sign-in, in reply order.
void refillRightsCache(const QList<UserProfileAccessModel>& rights, const QString& profileCode) {
    BoxStore& store = BoxStore::instance();
    // The box is closed before its file is deleted and then opened again empty, so no row of an
    // earlier user is left among the new ones.
    if (store.isBoxOpen(kBoxUserAccessCache)) {
        store.closeBox(kBoxUserAccessCache);
    }
    store.deleteBoxFromDisk(kBoxUserAccessCache);
    Box& cache = store.openBox(kBoxUserAccessCache);
    const bool administrator = profileCode.contains(QStringLiteral("M_ADMIN"));
    for (const UserProfileAccessModel& access : rights) {
        cache.add(BoxValue::record(toCachedRow(access, administrator)));
    }
}

void endLocalSession() {
    CCommon::currentUser.reset();
    IdleDetector::instance().pause();
}

// A string is taken without its JSON quotes; other values become their JSON text, so the number 5
// gives "5".
QString textForm(const ordered_json& value) {
    return value.is_string() ? value.get<QString>() : json::writeCompactText(value);
}

// The order of the keys is their priority. A key that is missing or null is passed over, but an
// empty string counts as present. If no key matches, the result is empty.
QString firstPresent(const ordered_json& row, std::initializer_list<const char*> keys) {
    for (const char* key : keys) {
        const ordered_json* value = json::find(row, key);
        if (value != nullptr && !value->is_null()) {
            return textForm(*value);
        }
    }
    return {};
}

// Accepts two shapes: an object, where {"A":"x"} gives one item with A and x, and a list of rows,
// where {"Key":"A","Value":1} gives A and "1". Any other document yields an empty list, which
// getDomainList() treats as unrecognised.
QList<DomainListItem> readDomainItems(const ordered_json& doc) {
    QList<DomainListItem> items;
    if (doc.is_object()) {
        for (const auto& [name, value] : doc.items()) {
            items.append({QString::fromStdString(name), textForm(value)});
        }
    } else if (doc.is_array()) {
        for (const ordered_json& row : doc) {
            const ordered_json& object = json::requireObject(row, "apiResponse[]");
            items.append({firstPresent(object, {"DisplayName", "displayName", "Key", "key"}),
                          firstPresent(object, {"DomainValue", "domainValue", "Value", "value", "Domain"})});
        }
    }
    return items;
}

// Cut text ends in an ellipsis, so it is at most 501 characters long.
QString cutForLog(const QString& text) {
    return text.size() > kLoggedResponseChars ? text.left(kLoggedResponseChars) + QStringLiteral("…") : text;
}

} // namespace

LoginAuthFacade::LoginAuthFacade(std::shared_ptr<IloginAuthService> service)
    : service_(std::move(service)) {}

// Has the form of a back-end refusal, status 0 with a code and a message, so callers handle both
// alike.
ApiResult LoginAuthFacade::localFailure(const QString& code, const QString& message) {
    return ApiResult{BaseResult{0, code, message}, QByteArray(), QString(), 0.0, false, 0};
}

// A malformed ID is refused before anything is sent. A thrown service call becomes an EX9999
// result, but an unreadable reply or a failed session setup reaches the caller as an exception, so
// callers must handle both.
QCoro::Task<ApiResult> LoginAuthFacade::authenticatelogin(QString employeeId, QString pin) {
    const std::optional<qint64> number = parseEmployeeNumber(employeeId);
    if (!number) {
        co_return localFailure(QStringLiteral("VAL-001"),
                               QStringLiteral("Invalid Mobile ID — must be a number."));
    }
    // A local copy, because the facade may be destroyed while the coroutine waits; service_ is not
    // read after the co_await.
    const std::shared_ptr<IloginAuthService> service = service_;
    ApiResult reply;
    try {
        // The PIN field uses the number in its plain form, so "+0042" contributes 42 on both sides
        // of the PIN, while the ID itself is sent as typed.
        const QString digits = QString::number(*number);
        const QString pinField =
            CCommon::encrypt(digits + QLatin1Char(':') + pin + QLatin1Char(':') + digits);
        reply = co_await service->authenticatelogin(employeeId, pinField);
    } catch (const std::exception&) {
        co_return localFailure(QStringLiteral("EX9999"), kUnexpectedErrorText);
    }
    if (reply.bresp.status != 1) {
        co_return reply;
    }
    UserInfoModel user = readUserRow(reply.apiResponse, false);
    co_await setUpSessionOrRollBack(service, std::move(user));
    co_return reply;
}

QCoro::Task<ApiResult> LoginAuthFacade::authenticateDomainLogin(QString loginID, QString password,
                                                                QString domain) {
    // Only a blank name is refused here. The trimmed text serves for the check alone; the service
    // gets the name as typed.
    if (loginID.trimmed().isEmpty()) {
        co_return localFailure(QStringLiteral("VAL-002"), QStringLiteral("Enter a valid username/email."));
    }
    const std::shared_ptr<IloginAuthService> service = service_;
    ApiResult reply;
    try {
        reply = co_await service->authenticateDomainLogin(loginID, password, domain);
    } catch (const std::exception&) {
        co_return localFailure(QStringLiteral("EX9999"), kUnexpectedErrorText);
    }
    if (reply.bresp.status != 1) {
        co_return reply;
    }
    UserInfoModel user = readUserRow(reply.apiResponse, true);
    co_await setUpSessionOrRollBack(service, std::move(user));
    co_return reply;
}

// A refusal gives an empty list, which looks the same as a profile without rights.
// _completePostLoginSetup() must tell the two apart and therefore calls the service itself.
QCoro::Task<QList<UserProfileAccessModel>> LoginAuthFacade::getUserProfileMenuAccess(QString profileCode) {
    const std::shared_ptr<IloginAuthService> service = service_;
    const ApiResult reply = co_await service->getUserProfileMenuAccess(profileCode);
    if (reply.bresp.status != 1) {
        co_return QList<UserProfileAccessModel>();
    }
    co_return readRights(reply);
}

// The steps before the fetch already change shared state: the user is current and registered for
// presence. This must therefore run under setUpSessionOrRollBack(), which undoes them when a later
// step throws.
QCoro::Task<> LoginAuthFacade::_completePostLoginSetup(std::shared_ptr<IloginAuthService> service,
                                                       UserInfoModel user) {
    CCommon::currentUser = user;
    if (PresenceSession* presence = PresenceSession::instance()) {
        presence->registerUser();
    }
    // The old rows stay until new ones have arrived: a failed fetch fails the sign-in.
    const ApiResult reply = co_await service->getUserProfileMenuAccess(user.ProfileCode);
    if (reply.bresp.status != 1) {
        throw ApiException(reply.bresp.message);
    }
    refillRightsCache(readRights(reply), user.ProfileCode);
    IdleDetector& idle = IdleDetector::instance();
    // Captures the service and not the facade, which may be long gone when the timeout fires; a
    // temporary facade is built for the call.
    idle.initialize([service] { LoginAuthFacade(service).handleAutoLogout(); },
                    std::chrono::seconds(CCommon::devicetimeOut()));
    // Comes last, so the idle watch starts only for a session that is completely set up.
    idle.resume();
}

// Runs the setup and, if it throws, logs out before passing the same exception on. The exception
// is stored first because C++ does not allow co_await inside a catch block.
QCoro::Task<> LoginAuthFacade::setUpSessionOrRollBack(std::shared_ptr<IloginAuthService> service,
                                                      UserInfoModel user) {
    std::exception_ptr failure;
    try {
        co_await _completePostLoginSetup(service, std::move(user));
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure) {
        co_return;
    }
    // No half-open session: the user the back end just signed in is signed out again.
    const BaseResult loggedOut = co_await logOutWith(service, QString());
    // The outcome of this logout is dropped on purpose: the caller needs to learn why the setup
    // failed.
    Q_UNUSED(loggedOut);
    std::rethrow_exception(failure);
}

QCoro::Task<BaseResult> LoginAuthFacade::logOut(QString remarks) {
    co_return co_await logOutWith(service_, std::move(remarks));
}

// Ends the local session even if the back end refuses or cannot be reached; the result only tells
// how the remote call went. Presence is withdrawn first, while currentUser is still set, and the
// user is cleared last.
QCoro::Task<BaseResult> LoginAuthFacade::logOutWith(std::shared_ptr<IloginAuthService> service,
                                                    QString remarks) {
    if (PresenceSession* presence = PresenceSession::instance()) {
        presence->unregisterUser();
    }
    // Stands as the result unless the service answers, in which case its status, code and message
    // replace it.
    BaseResult result{0, QStringLiteral("EX9999"), kUnexpectedErrorText};
    try {
        const ApiResult reply = co_await service->logOut(remarks);
        result = reply.bresp;
    } catch (const std::exception&) {
        // the EX9999 result stands
    }
    endLocalSession();
    co_return result;
}

// Returns only a result with status 1. Any other status and a failed call both end in the same
// ApiException, so the caller sees one kind of failure.
QCoro::Task<BaseResult> LoginAuthFacade::apiConnectionCheck(QString baseUrl) {
    const std::shared_ptr<IloginAuthService> service = service_;
    std::optional<BaseResult> answered;
    try {
        const ApiResult reply = co_await service->apiConnectionCheck(baseUrl);
        if (reply.bresp.status == 1) {
            answered = reply.bresp;
        }
    } catch (const std::exception&) {
        // reported as unreachable below
    }
    if (!answered) {
        throw ApiException(kConnectionFailedText);
    }
    co_return *answered;
}

QCoro::Task<QList<DomainListItem>> LoginAuthFacade::getDomainList() {
    const std::shared_ptr<IloginAuthService> service = service_;
    // Returned for a refusal, a failed call, and an empty or unreadable reply, so the caller still
    // has one domain to offer.
    const QList<DomainListItem> fallback{DomainListItem::localSystemLogin()};
    bool deciphered = false;
    try {
        const ApiResult reply = co_await service->getDomainList();
        if (reply.bresp.status != 1) {
            AppLogger::warning(kLogTag, QStringLiteral("getDomainList: non-success status %1 (%2) — %3")
                                            .arg(reply.bresp.status)
                                            .arg(reply.bresp.code, reply.bresp.message));
            co_return fallback;
        }
        const QByteArray payload = payloadOf(reply);
        // Set before parsing, so that an error thrown by the next line is already reported without
        // its text.
        deciphered = reply.isApiResponseEncrypted;
        const QList<DomainListItem> items = readDomainItems(json::parse(payload));
        if (!items.isEmpty()) {
            co_return items;
        }
        // The reply as received: a deciphered payload is never logged.
        AppLogger::warning(kLogTag,
                           QStringLiteral("getDomainList: response parsed to an empty/unrecognized shape"),
                           cutForLog(QString::fromUtf8(reply.apiResponse)));
    } catch (const std::exception& e) {
        // A reading error quotes the text it read, which must not be a deciphered one.
        const QString what =
            deciphered ? QStringLiteral("the deciphered reply is not readable") : QString::fromUtf8(e.what());
        AppLogger::error(kLogTag, QStringLiteral("getDomainList: failed to parse response"),
                         what + QLatin1Char('\n') + readableTypeName(typeid(e)));
    }
    co_return fallback;
}

// Shows the sign-in page at once and leaves the notice and the logout to later turns of the event
// loop. The user thus does not wait for the network, and a slow or failing logout cannot hold the
// page back.
void LoginAuthFacade::handleAutoLogout() {
    if (SessionNavigator* navigator = SessionNavigator::instance()) {
        navigator->showOnlyLogin();
    }
    QTimer::singleShot(0, [] {
        // Looked up when the timer fires and not before, since the notices object may have come or
        // gone by then.
        if (SessionNotices* notices = SessionNotices::instance()) {
            notices->clearSnackBars();
            notices->showSnackBar(kSessionExpiredText, std::chrono::seconds(4));
        }
    });
    // Queued behind the repaint of the sign-in page, so the logout starts after it is drawn.
    QTimer::singleShot(0, [service = service_] { spawn(logOutWith(service, kForcedLogoutRemarks)); });
}

} // namespace qv
