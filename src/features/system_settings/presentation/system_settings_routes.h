#pragma once

namespace qv {

class RouteRegistry;

// Registers the system settings and configuration pages under their route names, in place of the
// placeholders.
void registerSystemSettingsRoutes(RouteRegistry& routes);

} // namespace qv
