#include "features/equipment_maintenance/presentation/equipment_maintenance_pages.h"

#include "features/equipment_maintenance/presentation/em_equipments.h"
#include "features/equipment_maintenance/presentation/equipment_maintenance.h"
#include "features/home/pages/page_kinds.h"

namespace qv {

void registerEquipmentMaintenancePages() {
    PageKinds::registerFactory(PageKinds::EquipmentMaintenance,
                               [](const PageDescriptor&) { return std::make_unique<EquipmentMaintenance>(); });
    PageKinds::registerFactory(PageKinds::EMEquipments,
                               [](const PageDescriptor&) { return std::make_unique<EMEquipments>(); });
}

} // namespace qv
