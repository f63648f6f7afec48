#include "features/equipment_maintenance/presentation/equipment_maintenance_pages.h"

#include "features/equipment_maintenance/presentation/em_equipment_add.h"
#include "features/equipment_maintenance/presentation/equipment_maintenance.h"
#include "features/home/pages/page_kinds.h"

namespace qv {

void registerEquipmentMaintenancePages() {
    PageKinds::registerFactory(PageKinds::EquipmentMaintenance,
                               [](const PageDescriptor&) { return std::make_unique<EquipmentMaintenance>(); });
    // Without a page to return to: a save shows a new equipment list.
    PageKinds::registerFactory(PageKinds::EmEquipmentAdd,
                               [](const PageDescriptor&) { return std::make_unique<EmEquipmentAdd>(); });
}

} // namespace qv
