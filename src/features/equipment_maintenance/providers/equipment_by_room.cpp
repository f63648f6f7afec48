/*
 * Loads one room's equipment with a single list request. A reply whose status is not 1, and one
 * whose rows do not read, both leave as an ApiException instead of a list.
 */
#include "features/equipment_maintenance/providers/equipment_by_room.h"

#include "core/models/api_exception.h"
#include "core/paging/list_read_failure.h"
#include "features/equipment_maintenance/data/em_equipment_service.h"

namespace qv {

EquipmentByRoom::EquipmentByRoom(qint64 roomId, std::shared_ptr<IEMEquipmentService> service)
    : roomId_(roomId)
    , service_(service ? std::move(service) : std::make_shared<EMEquipmentService>()) {}

QCoro::Task<QList<EmEquipmentModel>> EquipmentByRoom::build() {
    ordered_json request;
    request["searchKey"] = "";
    request["selectedLocation"] = 0;
    request["selectedRoom"] = roomId_;
    request["paging_page"] = 1;
    // Only page 1 is asked for, so this limit must exceed any room's row count.
    request["paging_limit"] = kPageSize;
    // The copy keeps the service alive for the suspended call if this holder ends first.
    const std::shared_ptr<IEMEquipmentService> service = service_;
    const ApiResult reply = co_await service->equipmentListMainSelect(json::writeCompactText(request));
    if (reply.bresp.status != 1) {
        // The panel shows the failure, never "no equipment".
        throw ApiException(reply.bresp.message);
    }
    try {
        co_return EmEquipmentModel::fromJsonList(json::parse(reply.apiResponse));
    } catch (const std::exception& e) {
        throw ApiException(listReadFailure(e, EMEquipmentService::kListProcedure));
    }
}

} // namespace qv
