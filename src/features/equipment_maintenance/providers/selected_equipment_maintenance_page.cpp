/*
 * Looks up the page notifier in the one app-wide container, so all callers share it.
 */
#include "features/equipment_maintenance/providers/selected_equipment_maintenance_page.h"

#include "core/state/provider_container.h"

namespace qv {

Notifier<int>& selectedEquipmentMaintenancePage() {
    return ProviderContainer::instance().read(selectedEquipmentMaintenancePageProvider);
}

} // namespace qv
