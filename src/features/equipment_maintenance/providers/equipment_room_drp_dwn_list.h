#pragma once

#include "core/models/dropdown_item_model.h"
#include "core/state/async_notifier.h"
#include "core/state/provider.h"
#include "features/equipment_maintenance/data/em_room_service.h"
#include "features/equipment_maintenance/providers/em_service_ready.h"

#include <QList>
#include <memory>

namespace qv {

// The rooms of one location as drop-down entries ("0": of every location). A refused reply gives no
// entries; a reply that does not read is the error state and is raised to the caller. Only the
// latest load sets the state: the rooms of an earlier choice never replace those of a later one.
class EquipmentRoomDrpDwnList : public AsyncNotifier<QList<DropdownItemModel>> {
public:
    explicit EquipmentRoomDrpDwnList(EmServiceReady ready);

    // Sends {"ID": locationId} with the id as a JSON string; the entries become the state unless a
    // later load started meanwhile. The caller gets the entries of its own request either way.
    QCoro::Task<QList<DropdownItemModel>> refreshList(QString locationId);
    // What a page that shows the rooms does as it opens: one load of the rooms of `locationId` ("0":
    // every room), whether this holder is new (its own first load is then never sent) or outlived
    // the page before, narrowed to that page's location. A failure stays in the state.
    void startForPage(QString locationId = QStringLiteral("0"));

protected:
    // Every room: refreshList("0").
    QCoro::Task<QList<DropdownItemModel>> build() override;

private:
    EmServiceReady ready_;
    std::shared_ptr<EmRoomService> service_ = std::make_shared<EmRoomService>();
};

inline const Provider<EquipmentRoomDrpDwnList> equipmentRoomDrpDwnListProvider{
    "equipmentRoomDrpDwnListProvider",
    [](ProviderContainer& c) { return std::make_shared<EquipmentRoomDrpDwnList>(settingsServiceReady(c)); },
    Lifetime::AutoDispose};

} // namespace qv
