/*
 * Loads the rooms of one location, or of all for "0", as drop-down entries. build and startForPage
 * both go through refreshList, so each load takes a run ticket and only the newest may set the
 * state.
 */
#include "features/equipment_maintenance/providers/equipment_room_drp_dwn_list.h"

#include "core/async/spawn.h"
#include "features/equipment_maintenance/providers/em_rows.h"

#include <QPointer>

namespace qv {

EquipmentRoomDrpDwnList::EquipmentRoomDrpDwnList(EmServiceReady ready)
    : ready_(std::move(ready)) {}

QCoro::Task<QList<DropdownItemModel>> EquipmentRoomDrpDwnList::build() {
    co_return co_await refreshList(QStringLiteral("0"));
}

QCoro::Task<QList<DropdownItemModel>> EquipmentRoomDrpDwnList::refreshList(QString locationId) {
    QPointer<EquipmentRoomDrpDwnList> self(this);
    // With location 3 picked and then 4, the call for 4 holds the newer ticket: a late reply for 3
    // still returns its rooms but does not set them.
    const Generation::Ticket run = beginRun();
    setState(state().toLoading());
    const std::shared_ptr<EmRoomService> service = service_;
    const EmServiceReady ready = ready_;
    co_await ready();
    ordered_json request;
    request["ID"] = locationId;
    const ApiResult reply = co_await service->getEMRoomDropdown(json::writeCompactText(request));
    QList<DropdownItemModel> entries;
    try {
        entries = rowsOrEmpty<DropdownItemModel>(reply);
    } catch (...) {
        // Left loading, a form would wait for ever; the caller's wait fails as well.
        if (self && self->isLatestRun(run)) {
            self->setState(self->state().toError(std::current_exception()));
        }
        // Rethrown whether or not the state was set, so a superseded caller also learns that its
        // reply did not read.
        throw;
    }
    if (self && self->isLatestRun(run)) {
        self->setState(AsyncValue<QList<DropdownItemModel>>::data(entries));
    }
    co_return entries;
}

void EquipmentRoomDrpDwnList::startForPage(QString locationId) {
    spawn(awaitShownInState(refreshList(std::move(locationId))));
}

} // namespace qv
