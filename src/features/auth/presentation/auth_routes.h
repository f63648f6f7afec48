#pragma once

namespace qv {

class RouteRegistry;

// Registers the sign-in page as "/login" and the server setup page under its route name.
void registerAuthRoutes(RouteRegistry& routes);

} // namespace qv
