#pragma once

#include <QString>

namespace qv {

// Sign-in bodies send "{}" when no device facts are known yet.
inline QString deviceInfoOrEmptyObject(const QString& deviceInfo) {
    return deviceInfo.isEmpty() ? QStringLiteral("{}") : deviceInfo;
}

} // namespace qv
