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
    ApiResult reply = co_await service->getEMRoomListSelect(allRowsRequest());
    QList<EmRoomModel> rows =
        co_await readRowsOrFailure<EmRoomModel>(std::move(reply), EmRoomService::kListProcedure);
    co_return rowsOfLocation(std::move(rows), id, &EmRoomModel::locationId);
}

} // namespace qv
