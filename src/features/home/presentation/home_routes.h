#pragma once

#include <QString>

namespace qv {

class RouteRegistry;

// The route of the configuration page that the shell's "Settings" button opens; its module
// registers the screen, an empty page stands in until then.
inline const QString kSystemsConfigurationRoute = QStringLiteral("SystemsConfigurationPage");

// Registers "/home" (the shell, opened on the home page, as every sign-in does) and, unless it is
// there already, a stand-in for the configuration page.
void registerHomeRoutes(RouteRegistry& routes);

} // namespace qv
