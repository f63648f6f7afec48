#include "features/equipment_maintenance/presentation/equipment_maintenance_pages.h"

#include "features/equipment_maintenance/presentation/em_maintenance_schedule.h"
#include "features/equipment_maintenance/presentation/em_work_order_batch.h"
#include "features/equipment_maintenance/presentation/equipment_maintenance.h"
#include "features/home/pages/page_kinds.h"

namespace qv {

void registerEquipmentMaintenancePages() {
    PageKinds::registerFactory(PageKinds::EquipmentMaintenance,
                               [](const PageDescriptor&) { return std::make_unique<EquipmentMaintenance>(); });
    PageKinds::registerFactory(PageKinds::EmWorkOrderBatch,
                               [](const PageDescriptor&) { return std::make_unique<EmWorkOrderBatch>(); });
    PageKinds::registerFactory(PageKinds::EMMaintenanceSchedule,
                               [](const PageDescriptor&) { return std::make_unique<EMMaintenanceSchedule>(); });
}

} // namespace qv
