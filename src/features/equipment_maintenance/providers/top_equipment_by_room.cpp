/*
 * Asks for the first page of a room's equipment and reads the reply into rows. The size limit is
 * applied by the request alone: the rows are not cut again here.
 */
#include "features/equipment_maintenance/providers/top_equipment_by_room.h"

#include "features/equipment_maintenance/data/em_equipment_service.h"
#include "features/equipment_maintenance/providers/em_rows.h"

namespace qv {

TopEquipmentByRoom::TopEquipmentByRoom(qint64 roomId)
    : roomId_(roomId) {}

QCoro::Task<QList<EmEquipmentModel>> TopEquipmentByRoom::build() {
    ordered_json request;
    request["searchKey"] = "";
    request["selectedLocation"] = 0;
    // roomId_ is read while the request is built, before the wait, so the reply can be handled
    // without this object.
    request["selectedRoom"] = roomId_;
    request["paging_page"] = 1;
    request["paging_limit"] = kLimit;
    const auto service = std::make_shared<EMEquipmentService>();
    co_return rowsOrFailure<EmEquipmentModel>(
        co_await service->equipmentListMainSelect(json::writeCompactText(request)),
        EMEquipmentService::kListProcedure);
}

} // namespace qv
