/*
 * Binds two route names to factories rather than to pages: a page is built when its factory is
 * called, and each call makes a new one without a parent.
 */
#include "features/system_settings/presentation/system_settings_routes.h"

#include "features/home/presentation/home_routes.h"
#include "features/system_settings/presentation/systems_configuration_page.h"
#include "features/system_settings/presentation/systems_settings_page.h"
#include "widgets/navigation/route_names.h"
#include "widgets/navigation/route_registry.h"

namespace qv {

void registerSystemSettingsRoutes(RouteRegistry& routes) {
    routes.add(routes::systemSettings, [] { return new SystemsSettingsPage; });
    routes.add(kSystemsConfigurationRoute, [] { return new SystemsConfigurationPage; });
}

} // namespace qv
