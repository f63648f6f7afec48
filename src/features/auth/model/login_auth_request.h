#pragma once

#include "core/json/json.h"

#include <QString>

namespace qv {

// The body of the PIN login. LoginID is kept as the JSON value given, so an employee ID typed as "0012"
// goes out as that text, not as 12.
struct LoginAuthRequest {
    ordered_json LoginID;
    QString Pin; // already enciphered
    QString IPAddress;
    QString BrowserInfo;
    QString Channel = QStringLiteral("QvMobile");
    QString DeviceInfo = QStringLiteral("{}");

    // ipAddress and deviceInfo are the session's values; an empty deviceInfo is sent as "{}".
    LoginAuthRequest(ordered_json loginID, QString pin, QString ipAddress = {},
                     const QString& deviceInfo = {});

    ordered_json toJson() const;

    friend bool operator==(const LoginAuthRequest&, const LoginAuthRequest&) = default;
};

} // namespace qv
