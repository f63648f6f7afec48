/*
 * Fills the user-name login body and writes it as a JSON object with its keys in a fixed order.
 */
#include "features/auth/model/domain_login_request.h"

#include "features/auth/model/request_defaults.h"

namespace qv {

DomainLoginRequest::DomainLoginRequest(QString domain, QString loginID, QString password, QString ipAddress,
                                       const QString& deviceInfo)
    : LoginID(std::move(loginID))
    , Password(std::move(password))
    , Domain(std::move(domain))
    , IPAddress(std::move(ipAddress))
    , DeviceInfo(deviceInfoOrEmptyObject(deviceInfo)) {}

// BrowserInfo and Channel are not constructor arguments, so they go out with their defaults unless
// the caller sets the members first.
ordered_json DomainLoginRequest::toJson() const {
    return {{"LoginID", LoginID},      {"Password", Password},       {"Domain", Domain},
            {"IPAddress", IPAddress},  {"BrowserInfo", BrowserInfo}, {"Channel", Channel},
            {"DeviceInfo", DeviceInfo}};
}

} // namespace qv
