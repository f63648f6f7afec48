#pragma once

namespace qv {

class RouteRegistry;

// Makes the shell show the maintenance module's pages for their page kinds.
void registerEquipmentMaintenancePages();
// The routes the module pushes over the shell: the schedule add page without a preset asset.
void registerEquipmentMaintenanceRoutes(RouteRegistry& routes);

} // namespace qv
