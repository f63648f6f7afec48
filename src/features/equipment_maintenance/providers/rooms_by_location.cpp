#include "features/equipment_maintenance/providers/rooms_by_location.h"

#include "features/equipment_maintenance/data/em_room_service.h"
#include "features/equipment_maintenance/providers/em_rows.h"

namespace qv {

RoomsByLocation::RoomsByLocation(qint64 id)
    : id_(id) {}

QCoro::Task<QList<EmRoomModel>> RoomsByLocation::build() {
    // The family may end while the reply is awaited: nothing of it is read after the wait.
    const qint64 id = id_;
    const auto service = std::make_shared<EmRoomService>();
    co_return rowsOfLocation(
        rowsOrFailure<EmRoomModel>(co_await service->getEMRoomListSelect(allRowsRequest()),
                                   EmRoomService::kListProcedure),
        id, &EmRoomModel::locationId);
}

} // namespace qv
