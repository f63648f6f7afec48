/*
 * Registers how the shell is opened: the factory for the home route drops the cached menu list and
 * updates the drawer selection before it creates the widget tree.
 */
#include "features/home/presentation/home_routes.h"

#include "core/state/provider_container.h"
#include "features/home/menu/app_drawer_menus.h"
#include "features/home/navigation/selected_app_drawer_menu.h"
#include "features/home/presentation/widget_tree.h"
#include "widgets/navigation/route_names.h"
#include "widgets/navigation/route_registry.h"

namespace qv {

void registerHomeRoutes(RouteRegistry& routes) {
    routes.add(routes::home, [] {
        // Every way into the shell follows a sign-in, which refilled the rights cache.
        ProviderContainer::instance().invalidate(menuListProvider);
        selectedAppDrawerMenu().update();
        return new WidgetTree;
    });
    // A configuration screen registered earlier is kept; the placeholder only fills an empty slot.
    if (!routes.contains(kSystemsConfigurationRoute)) {
        routes.add(kSystemsConfigurationRoute, RouteRegistry::placeholder(QStringLiteral("Configuration")));
    }
}

} // namespace qv
