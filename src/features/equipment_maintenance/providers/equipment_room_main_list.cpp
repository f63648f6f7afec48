/*
 * Lists rooms through the paging base and sends inserts and updates, whose results return without
 * the list being changed.
 */
#include "features/equipment_maintenance/providers/equipment_room_main_list.h"

namespace qv {

EquipmentRoomMainList::EquipmentRoomMainList()
    : PaginatedListNotifier<EmRoomModel>(kPageSize, EmRoomService::kListProcedure) {}

QCoro::Task<ApiResult> EquipmentRoomMainList::fetch(QString jsonText) {
    // Held by the coroutine, since service_ goes away with the list while a request may still be
    // running.
    const std::shared_ptr<EmRoomService> service = service_;
    co_return co_await service->getEMRoomListSelect(std::move(jsonText));
}

QCoro::Task<BaseResult> EquipmentRoomMainList::saveRoom(QString json) {
    // A service of its own means the save does not depend on the list's lifetime.
    const auto service = std::make_shared<EmRoomService>();
    co_return (co_await service->emRoomInsert(std::move(json))).bresp;
}

QCoro::Task<BaseResult> EquipmentRoomMainList::updateRoom(QString json) {
    const auto service = std::make_shared<EmRoomService>();
    co_return (co_await service->emRoomUpdate(std::move(json))).bresp;
}

} // namespace qv
