/*
 * Gives the registry a factory for each route instead of a finished page, so every call of one
 * builds a new page.
 */
#include "features/auth/presentation/auth_routes.h"

#include "features/auth/presentation/login_page.h"
#include "features/auth/presentation/login_settings.h"
#include "widgets/navigation/route_names.h"
#include "widgets/navigation/route_registry.h"

namespace qv {

void registerAuthRoutes(RouteRegistry& routes) {
    routes.add(routes::login, [] { return new LoginPage; });
    routes.add(routes::loginSettings, [] { return new LoginSettings; });
}

} // namespace qv
