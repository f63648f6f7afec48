/*
 * Turns the equipment list reply into drop-down entries. The first load and the load by room share
 * the request builder and entriesOf and differ in the room key. refreshByRoom sets the state
 * itself, guarded by a run ticket, while build just returns its entries.
 */
#include "features/equipment_maintenance/providers/equipment_drp_dwn_list.h"

#include "features/equipment_maintenance/data/em_equipment_service.h"

#include <QPointer>

namespace qv {

namespace {

// Without a room the key is left out altogether; room 0 is still sent as "selectedRoom":0.
QString equipmentDropdownRequest(std::optional<qint64> room) {
    ordered_json request;
    request["paging_page"] = 1;
    request["paging_limit"] = EquipmentDrpDwnList::kPageSize;
    if (room) {
        request["selectedRoom"] = *room;
    }
    return json::writeCompactText(request);
}

} // namespace

EquipmentDrpDwnList::EquipmentDrpDwnList(std::shared_ptr<IEMEquipmentService> service)
    : service_(service ? std::move(service) : std::make_shared<EMEquipmentService>()) {}

QList<DropdownItemModel> EquipmentDrpDwnList::entriesOf(const ApiResult& reply) {
    if (reply.bresp.status != 1) {
        return {};
    }
    const ordered_json rows = json::parse(reply.apiResponse);
    if (!rows.is_array()) {
        throw JsonReadError("apiResponse", "expected a list of rows");
    }
    QList<DropdownItemModel> entries;
    entries.reserve(qsizetype(rows.size()));
    for (const ordered_json& row : rows) {
        json::requireObject(row, "row");
        const QString id = QString::number(json::toInt(row, "ID"));
        // A row {"ID":7,"Name":"Pump"} gives the Text "Pump" and "7" for both Value and ID.
        entries << DropdownItemModel{json::toTextOrEmpty(row, "Name"), id, id, false};
    }
    return entries;
}

QCoro::Task<QList<DropdownItemModel>> EquipmentDrpDwnList::build() {
    const std::shared_ptr<IEMEquipmentService> service = service_;
    co_return entriesOf(co_await service->equipmentListMainSelect(equipmentDropdownRequest(std::nullopt)));
}

QCoro::Task<QList<DropdownItemModel>> EquipmentDrpDwnList::refreshByRoom(QString roomId) {
    bool ok = false;
    const qint64 room = roomId.toLongLong(&ok);
    const std::shared_ptr<IEMEquipmentService> service = service_;
    QPointer<EquipmentDrpDwnList> self(this);
    // Taken before the request: with room 5 picked and then 6, a late reply for 5 fails
    // isLatestRun and leaves the entries of 6.
    const Generation::Ticket run = beginRun();
    // Text such as "A1" clears ok and so asks for room 0.
    const ApiResult reply = co_await service->equipmentListMainSelect(equipmentDropdownRequest(ok ? room : 0));
    QList<DropdownItemModel> entries = entriesOf(reply);
    if (self && self->isLatestRun(run)) {
        self->setState(AsyncValue<QList<DropdownItemModel>>::data(entries));
    }
    co_return entries;
}

} // namespace qv
