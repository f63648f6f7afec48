#pragma once

namespace qv {

class RouteRegistry;

// Registers the system settings page under its route name, in place of the placeholder.
void registerSystemSettingsRoutes(RouteRegistry& routes);

} // namespace qv
