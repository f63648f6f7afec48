#pragma once

#include "core/json/json.h"

#include <QString>

namespace qv {

// The fields every request body shares. The poster fills them from the signed-in session.
struct ApiRequestBase {
    qint64 LoginID = 0; // the current user's ID, 0 when nobody is signed in
    QString IPAddress;
    QString Channel = QStringLiteral("QvMobile");
    QString DeviceInfo; // the device facts as a JSON text
    QString BrowserInfo;

    // Appends the five shared keys, in wire order, to a body object.
    void appendBaseFields(ordered_json& body) const;

    friend bool operator==(const ApiRequestBase&, const ApiRequestBase&) = default;
};

} // namespace qv
