#include "features/equipment_maintenance/presentation/equipment_maintenance_pages.h"

#include "features/equipment_maintenance/presentation/em_pm_schedule_edit.h"
#include "features/equipment_maintenance/presentation/em_pm_schedule_manage.h"
#include "features/equipment_maintenance/presentation/em_pm_schedule_view.h"
#include "features/equipment_maintenance/presentation/equipment_maintenance.h"
#include "features/equipment_maintenance/presentation/em_pm_schedule_add.h"
#include "features/home/pages/page_kinds.h"
#include "widgets/navigation/route_registry.h"

namespace qv {

void registerEquipmentMaintenancePages() {
    PageKinds::registerFactory(PageKinds::EquipmentMaintenance,
                               [](const PageDescriptor&) { return std::make_unique<EquipmentMaintenance>(); });
    PageKinds::registerFactory(PageKinds::EmPMScheduleManage, [](const PageDescriptor& page) {
        const QVariant id = page.argument(QStringLiteral("selectedId"));
        return std::make_unique<EmPMScheduleManage>(id.isValid() ? std::optional<qint64>(id.toLongLong())
                                                                 : std::nullopt);
    });
    // Pages of a schedule opened without one (a bare descriptor) show the empty schedule.
    PageKinds::registerFactory(PageKinds::EmPMScheduleView, [](const PageDescriptor&) {
        return std::make_unique<EmPMScheduleView>(EmPMScheduleModel::empty(), PageDescriptor());
    });
    PageKinds::registerFactory(PageKinds::EmPMScheduleEdit, [](const PageDescriptor&) {
        return std::make_unique<EmPMScheduleEdit>(EmPMScheduleModel::empty(), PageDescriptor());
    });
}

void registerEquipmentMaintenanceRoutes(RouteRegistry& routes) {
    routes.add(EmPMScheduleAdd::kRouteName, [] { return new EmPMScheduleAdd(); });
}

} // namespace qv
