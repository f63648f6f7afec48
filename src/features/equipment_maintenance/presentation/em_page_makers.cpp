/*
 * Turns a record and a return page into a PageDescriptor, or opens a create page straight away, so
 * a caller needs just the navigation header and none of the page classes included below. The two
 * equipment pages are built here through a closure that makes the widget when the descriptor is
 * used; the other descriptor functions forward to a static descriptor() on the page class. Nothing
 * is kept between calls, so the functions can be called in any order.
 */
#include "features/equipment_maintenance/navigation/em_page_makers.h"

#include "features/equipment_maintenance/presentation/em_equipment_view.h"
#include "features/equipment_maintenance/presentation/em_location_add.h"
#include "features/equipment_maintenance/presentation/em_location_edit.h"
#include "features/equipment_maintenance/presentation/em_room_addnew.h"
#include "features/equipment_maintenance/presentation/em_room_edit.h"
#include "features/equipment_maintenance/presentation/em_location_view.h"
#include "features/equipment_maintenance/presentation/em_room_view.h"
#include "features/equipment_maintenance/presentation/em_equipment_edit.h"
#include "features/equipment_maintenance/presentation/em_pm_schedule_add.h"
#include "features/equipment_maintenance/presentation/em_pm_schedule_view.h"
#include "features/equipment_maintenance/presentation/em_work_order_create.h"
#include "features/equipment_maintenance/presentation/em_work_order_edit.h"
#include "features/equipment_maintenance/presentation/em_work_order_view.h"
#include "features/home/pages/page_kinds.h"

namespace qv {

// The closure captures both arguments by value, because the references may be gone by the time the
// page is made. A change made to the caller's equipment afterwards therefore doesn't reach the
// page.
PageDescriptor emEquipmentViewPage(const PageDescriptor& returnPage, const EmEquipmentModel& equipment) {
    return PageDescriptor(PageKinds::EmEquipmentView, {}, [returnPage, equipment](const PageDescriptor&) {
        return std::make_unique<EmEquipmentView>(returnPage, equipment);
    });
}

// Captures copies as well, so the form is built from the equipment as it was when the descriptor
// was made.
PageDescriptor emEquipmentEditPage(const PageDescriptor& returnPage, const EmEquipmentModel& equipment) {
    return PageDescriptor(PageKinds::EmEquipmentEdit, {}, [returnPage, equipment](const PageDescriptor&) {
        return std::make_unique<EmEquipmentEdit>(returnPage, equipment);
    });
}

PageDescriptor emWorkOrderViewPage(const PageDescriptor& returnPage, const EMWorkOrderModel& workOrder) {
    return EmWorkOrderView::descriptor(returnPage, workOrder);
}

PageDescriptor emWorkOrderEditPage(const PageDescriptor& returnPage, const EMWorkOrderModel& workOrder) {
    return EmWorkOrderEdit::descriptor(returnPage, workOrder);
}

// Takes the record first and the return page second, the reverse of the other makers here.
PageDescriptor emPMScheduleViewPage(const EmPMScheduleModel& schedule, const PageDescriptor& returnPage) {
    return EmPMScheduleView::descriptor(schedule, returnPage);
}

PageDescriptor emLocationAddPage(const PageDescriptor& returnPage) {
    return EmLocationAdd::descriptor(returnPage);
}

PageDescriptor emLocationEditPage(const PageDescriptor& returnPage, const EmLocationModel& location) {
    return EmLocationEdit::descriptor(returnPage, location);
}

PageDescriptor emRoomAddnewPage(const PageDescriptor& returnPage, int number) {
    return EmRoomAddnew::descriptor(returnPage, number);
}

PageDescriptor emRoomEditPage(const PageDescriptor& returnPage, const EmRoomModel& room) {
    return EmRoomEdit::descriptor(returnPage, room);
}

PageDescriptor emLocationViewPage(const PageDescriptor& returnPage, const EmLocationModel& location) {
    return EmLocationView::descriptor(returnPage, location);
}

PageDescriptor emRoomViewPage(const PageDescriptor& returnPage, const EmRoomModel& room) {
    return EmRoomView::descriptor(returnPage, room);
}

// The braces fill the result by position: id and name, then location id and name, then room id and
// name. A change to the order in EmAssetValues has to be repeated here.
EmAssetValues EmAssetValues::of(const EmEquipmentModel& equipment) {
    return {equipment.id,     equipment.name,   equipment.locationId,
            equipment.locationName, equipment.roomId, equipment.roomName};
}

// Unlike the makers above, this returns no descriptor: the page is opened from the given context
// widget.
void openEmWorkOrderCreate(const QWidget* context, const EmAssetValues& asset) {
    EmWorkOrderCreate::open(context, asset);
}

void openEmPMScheduleAdd(const QWidget* context, const EmAssetValues& asset) {
    EmPMScheduleAdd::open(context, asset);
}

} // namespace qv
