/*
 * Selects one room into the state and deletes rooms, with a service made for each call.
 * recordSelect ends in the found room, a refused empty record or an error; deleteRoom only returns
 * the reply's result.
 */
#include "features/equipment_maintenance/providers/equipment_room_edit.h"

#include "features/equipment_maintenance/data/em_room_service.h"

#include <QPointer>

namespace qv {

EquipmentRoomEdit::EquipmentRoomEdit()
    : EmAsyncHolder<EmRoomModel>(EmRoomModel::empty()) {}

QCoro::Task<> EquipmentRoomEdit::recordSelect(QString id) {
    // Turns null when the holder is destroyed, which the check after the request relies on.
    QPointer<EquipmentRoomEdit> self(this);
    setState(state().toLoading());
    ordered_json request;
    request["ID"] = id;
    const auto service = std::make_shared<EmRoomService>();
    const ApiResult reply = co_await service->emRoomSelect(json::writeCompactText(request));
    if (!self) {
        co_return;
    }
    if (reply.bresp.status != 1) {
        EmRoomModel refused = EmRoomModel::empty();
        refused.bresp = reply.bresp;
        setState(AsyncValue<EmRoomModel>::data(std::move(refused)));
        co_return;
    }
    // Covers parsing, the row check and fromJson, so a bad reply replaces the loading state with
    // an error.
    try {
        const ordered_json rows = json::parse(reply.apiResponse);
        if (!rows.is_array() || rows.empty()) {
            throw JsonReadError("apiResponse", "expected a list with the record");
        }
        // Only the first row is used; further rows are ignored.
        setState(
            AsyncValue<EmRoomModel>::data(EmRoomModel::fromJson(json::requireObject(rows.front(), "row"))));
    } catch (...) {
        setState(state().toError(std::current_exception()));
    }
}

QCoro::Task<BaseResult> EquipmentRoomEdit::deleteRoom(qint64 id) {
    ordered_json request;
    request["ID"] = id;
    const auto service = std::make_shared<EmRoomService>();
    co_return (co_await service->emRoomDelete(json::writeCompactText(request))).bresp;
}

} // namespace qv
