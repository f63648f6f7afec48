#pragma once

#include "features/equipment_maintenance/model/em_equipment_model.h"
#include "features/equipment_maintenance/model/em_location_model.h"
#include "features/equipment_maintenance/model/em_pm_schedule_model.h"
#include "features/equipment_maintenance/model/em_room_model.h"
#include "features/equipment_maintenance/model/em_work_order_model.h"
#include "features/home/pages/page_descriptor.h"

#include <QString>

class QWidget;

namespace qv {

// The pages the maintenance module opens from one another. Each maker gives a descriptor whose own
// factory holds what the page is built with (the page to return to, the record), so the shell can
// build the page again after a layout switch. A null returnPage means the page has none.
// The makers live with the pages (presentation/em_page_makers.cpp); this header stands below the
// pages and the module's widgets, so a panel or poster can open a page without including one.

PageDescriptor emEquipmentViewPage(const PageDescriptor& returnPage, const EmEquipmentModel& equipment);
PageDescriptor emEquipmentEditPage(const PageDescriptor& returnPage, const EmEquipmentModel& equipment);
PageDescriptor emWorkOrderViewPage(const PageDescriptor& returnPage, const EMWorkOrderModel& workOrder);
PageDescriptor emWorkOrderEditPage(const PageDescriptor& returnPage, const EMWorkOrderModel& workOrder);
PageDescriptor emPMScheduleViewPage(const EmPMScheduleModel& schedule, const PageDescriptor& returnPage);
PageDescriptor emLocationAddPage(const PageDescriptor& returnPage);
// The edit pages work on a copy of the record.
PageDescriptor emLocationEditPage(const PageDescriptor& returnPage, const EmLocationModel& location);
// number: the room form's own argument; the equipment list passes 0.
PageDescriptor emRoomAddnewPage(const PageDescriptor& returnPage, int number);
PageDescriptor emRoomEditPage(const PageDescriptor& returnPage, const EmRoomModel& room);
PageDescriptor emLocationViewPage(const PageDescriptor& returnPage, const EmLocationModel& location);
PageDescriptor emRoomViewPage(const PageDescriptor& returnPage, const EmRoomModel& room);

// Where a new work order or schedule applies: an id of 0 with an empty name leaves that part open.
struct EmAssetValues {
    qint64 equipmentId = 0;
    QString equipmentName;
    qint64 locationId = 0;
    QString locationName;
    qint64 roomId = 0;
    QString roomName;

    static EmAssetValues of(const EmEquipmentModel& equipment);
    bool operator==(const EmAssetValues&) const = default;
};

// The two create screens are routes pushed over the home shell (the navigator above context).
void openEmWorkOrderCreate(const QWidget* context, const EmAssetValues& asset);
void openEmPMScheduleAdd(const QWidget* context, const EmAssetValues& asset);

} // namespace qv
