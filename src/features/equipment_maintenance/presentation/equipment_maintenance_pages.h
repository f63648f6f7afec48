#pragma once

namespace qv {

// Makes the shell show the maintenance module's pages for their page kinds.
void registerEquipmentMaintenancePages();

} // namespace qv
