/*
 * Connects the maintenance module's page kinds and route names to the code that makes their
 * widgets. One function registers a factory for each page kind, which turns a descriptor into a
 * new page; the other adds named routes to a registry given by the caller. A factory sees nothing
 * but the descriptor, so where a page needs a record or a return page that the descriptor does not
 * bring, the factory passes an empty one. Registration builds no page; the widgets are made when a
 * factory or route is run.
 */
#include "features/equipment_maintenance/presentation/equipment_maintenance_pages.h"

#include "features/equipment_maintenance/presentation/em_equipment_add.h"
#include "features/equipment_maintenance/presentation/em_equipments.h"
#include "features/equipment_maintenance/presentation/em_location_add.h"
#include "features/equipment_maintenance/presentation/em_location_edit.h"
#include "features/equipment_maintenance/presentation/em_location_manage.h"
#include "features/equipment_maintenance/presentation/em_location_view.h"
#include "features/equipment_maintenance/presentation/em_maintenance_schedule.h"
#include "features/equipment_maintenance/presentation/em_pm_schedule_add.h"
#include "features/equipment_maintenance/presentation/em_pm_schedule_edit.h"
#include "features/equipment_maintenance/presentation/em_pm_schedule_manage.h"
#include "features/equipment_maintenance/presentation/em_pm_schedule_view.h"
#include "features/equipment_maintenance/presentation/em_room_addnew.h"
#include "features/equipment_maintenance/presentation/em_room_edit.h"
#include "features/equipment_maintenance/presentation/em_room_manage.h"
#include "features/equipment_maintenance/presentation/em_room_view.h"
#include "features/equipment_maintenance/presentation/em_work_order_batch.h"
#include "features/equipment_maintenance/presentation/em_work_order_create.h"
#include "features/equipment_maintenance/presentation/em_work_order_edit.h"
#include "features/equipment_maintenance/presentation/em_work_order_main.h"
#include "features/equipment_maintenance/presentation/em_work_order_view.h"
#include "features/equipment_maintenance/presentation/equipment_maintenance.h"
#include "features/home/pages/page_kinds.h"
#include "widgets/navigation/route_registry.h"

namespace qv {

// A new page kind of this module needs an entry here before a bare descriptor of that kind can be
// turned into a page. The factories capture nothing, so they stay valid however long the registry
// keeps them, and each run returns a fresh page owned by the caller.
void registerEquipmentMaintenancePages() {
    // Running this factory has a side effect: the page's constructor marks it as the selected page
    // of the module.
    PageKinds::registerFactory(PageKinds::EquipmentMaintenance,
                               [](const PageDescriptor&) { return std::make_unique<EquipmentMaintenance>(); });
    PageKinds::registerFactory(PageKinds::EMEquipments,
                               [](const PageDescriptor&) { return std::make_unique<EMEquipments>(); });
    // Pages of these kinds made without their maker: no page to return to, no record.
    PageKinds::registerFactory(PageKinds::EmLocationAdd,
                               [](const PageDescriptor&) { return std::make_unique<EmLocationAdd>(); });
    PageKinds::registerFactory(PageKinds::EmLocationEdit,
                               [](const PageDescriptor&) { return std::make_unique<EmLocationEdit>(); });
    PageKinds::registerFactory(PageKinds::EmRoomAddnew, [](const PageDescriptor& page) {
        // The room page takes its return page first, empty here, and then a number from the
        // descriptor. An argument that is absent or not numeric becomes 0 through toInt().
        return std::make_unique<EmRoomAddnew>(PageDescriptor(), page.argument(PageKinds::kNumber).toInt());
    });
    PageKinds::registerFactory(PageKinds::EmRoomEdit,
                               [](const PageDescriptor&) { return std::make_unique<EmRoomEdit>(); });
    // The module's page list holds the location view without a location: an empty page.
    PageKinds::registerFactory(PageKinds::EmLocationView,
                               [](const PageDescriptor&) { return std::make_unique<EmLocationView>(); });
    PageKinds::registerFactory(PageKinds::EmRoomView,
                               [](const PageDescriptor&) { return std::make_unique<EmRoomView>(); });
    PageKinds::registerFactory(PageKinds::EmWorkOrderBatch,
                               [](const PageDescriptor&) { return std::make_unique<EmWorkOrderBatch>(); });
    // The "Maintenance Schedule" tile on the module's home page opens this kind with a descriptor
    // that has no arguments.
    PageKinds::registerFactory(PageKinds::EMMaintenanceSchedule,
                               [](const PageDescriptor&) { return std::make_unique<EMMaintenanceSchedule>(); });
    // Without a page to return to: a save shows a new equipment list.
    PageKinds::registerFactory(PageKinds::EmEquipmentAdd,
                               [](const PageDescriptor&) { return std::make_unique<EmEquipmentAdd>(); });
    PageKinds::registerFactory(PageKinds::EmPMScheduleManage, [](const PageDescriptor& page) {
        const QVariant id = page.argument(QStringLiteral("selectedId"));
        // Absent and zero are kept apart: a descriptor without "selectedId" gives nullopt, while 0
        // is passed on as the id 0 and 7 as the id 7. Testing the number instead of isValid()
        // would lose that difference.
        return std::make_unique<EmPMScheduleManage>(id.isValid() ? std::optional<qint64>(id.toLongLong())
                                                                 : std::nullopt);
    });
    // Pages of a schedule opened without one (a bare descriptor) show the empty schedule.
    PageKinds::registerFactory(PageKinds::EmPMScheduleView, [](const PageDescriptor&) {
        // Schedule pages take the record first and the return page second; the work order pages
        // below take them the other way round.
        return std::make_unique<EmPMScheduleView>(EmPMScheduleModel::empty(), PageDescriptor());
    });
    PageKinds::registerFactory(PageKinds::EmPMScheduleEdit, [](const PageDescriptor&) {
        return std::make_unique<EmPMScheduleEdit>(EmPMScheduleModel::empty(), PageDescriptor());
    });
    // Pages of a work order opened without one show the empty work order.
    PageKinds::registerFactory(PageKinds::EmWorkOrderView, [](const PageDescriptor&) {
        // With an empty return page, the back arrow and a delete lead to a new work-order list.
        return std::make_unique<EmWorkOrderView>(PageDescriptor(), EMWorkOrderModel::empty());
    });
    PageKinds::registerFactory(PageKinds::EmWorkOrderEdit, [](const PageDescriptor&) {
        return std::make_unique<EmWorkOrderEdit>(PageDescriptor(), EMWorkOrderModel::empty());
    });
    PageKinds::registerFactory(PageKinds::EmLocationManage,
                               [](const PageDescriptor&) { return std::make_unique<EmLocationManage>(); });
    PageKinds::registerFactory(PageKinds::EmRoomManage,
                               [](const PageDescriptor&) { return std::make_unique<EmRoomManage>(); });
    PageKinds::registerFactory(PageKinds::EmWorkOrderMain,
                               [](const PageDescriptor&) { return std::make_unique<EmWorkOrderMain>(); });
}

// Unlike the page factories, these makers return a raw pointer to a widget without a parent, so
// whoever runs the route has to take ownership. The names come from the page classes themselves,
// which keeps the registry and the code that pushes a route on the same constant.
void registerEquipmentMaintenanceRoutes(RouteRegistry& routes) {
    routes.add(EmPMScheduleAdd::kRouteName, [] { return new EmPMScheduleAdd(); });
    routes.add(EmWorkOrderCreate::kRouteName, [] { return new EmWorkOrderCreate(); });
}

} // namespace qv
