#pragma once

#include <QString>

namespace qv::routes {

// The navigator's named routes, and the names under which features register pages that are opened
// by name rather than by a route of their own.
inline const QString login = QStringLiteral("/login");
inline const QString home = QStringLiteral("/home");
inline const QString loginSettings = QStringLiteral("LoginSettings");
inline const QString systemSettings = QStringLiteral("SystemsSettingsPage");

} // namespace qv::routes
