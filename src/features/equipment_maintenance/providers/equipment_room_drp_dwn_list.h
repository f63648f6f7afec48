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
// entries; a reply that does not read is the error state and is raised to the caller.
class EquipmentRoomDrpDwnList : public AsyncNotifier<QList<DropdownItemModel>> {
public:
    explicit EquipmentRoomDrpDwnList(EmServiceReady ready);

    // Sends {"ID": locationId} with the id as a JSON string; the entries become the state.
    QCoro::Task<QList<DropdownItemModel>> refreshList(QString locationId);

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
