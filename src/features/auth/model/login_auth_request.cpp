/*
 * Fills the PIN login body and writes it as a JSON object with its keys in a fixed order.
 */
#include "features/auth/model/login_auth_request.h"

#include "features/auth/model/request_defaults.h"

namespace qv {

LoginAuthRequest::LoginAuthRequest(ordered_json loginID, QString pin, QString ipAddress,
                                   const QString& deviceInfo)
    : LoginID(std::move(loginID))
    , Pin(std::move(pin))
    , IPAddress(std::move(ipAddress))
    , DeviceInfo(deviceInfoOrEmptyObject(deviceInfo)) {}

// LoginID is inserted as the JSON value it already is, so text stays quoted and a number stays a
// number.
ordered_json LoginAuthRequest::toJson() const {
    return {{"LoginID", LoginID},         {"Pin", Pin},         {"IPAddress", IPAddress},
            {"BrowserInfo", BrowserInfo}, {"Channel", Channel}, {"DeviceInfo", DeviceInfo}};
}

} // namespace qv
