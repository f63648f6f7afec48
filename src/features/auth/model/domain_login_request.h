#pragma once

#include "core/json/json.h"

#include <QString>

namespace qv {

// The body of the user-name login.
struct DomainLoginRequest {
    QString LoginID; // user name or e-mail
    QString Password;
    QString Domain;
    QString IPAddress;
    QString BrowserInfo;
    QString Channel = QStringLiteral("QvMobile");
    QString DeviceInfo = QStringLiteral("{}");

    // ipAddress and deviceInfo are the session's values; an empty deviceInfo is sent as "{}".
    DomainLoginRequest(QString domain, QString loginID, QString password, QString ipAddress = {},
                       const QString& deviceInfo = {});

    ordered_json toJson() const;

    friend bool operator==(const DomainLoginRequest&, const DomainLoginRequest&) = default;
};

} // namespace qv
