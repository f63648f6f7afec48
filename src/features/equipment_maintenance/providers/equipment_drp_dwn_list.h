#pragma once

#include "core/models/dropdown_item_model.h"
#include "core/state/async_notifier.h"
#include "core/state/provider.h"
#include "features/equipment_maintenance/data/iem_equipment_service.h"

#include <QCoroTask>
#include <QList>
#include <memory>

namespace qv {

// Equipment as drop-down entries for the schedule and work-order forms: at first the first 100 of
// all rooms, then those of the room the form picked. A rejected reply gives no entries (not an
// error); a reply that does not read is an error. Only the latest load sets the state.
class EquipmentDrpDwnList : public AsyncNotifier<QList<DropdownItemModel>> {
public:
    static constexpr int kPageSize = 100;

    // Without a service, one of its own over the application's gateway.
    explicit EquipmentDrpDwnList(std::shared_ptr<IEMEquipmentService> service = {});

    // `roomId`: decimal text; anything else counts as 0. Sets the entries as the data (without a
    // loading state between) unless a later load started meanwhile, and gives them; an unreadable
    // reply throws and changes nothing. A form's first read is this request: the holder's own first
    // load is then never sent.
    QCoro::Task<QList<DropdownItemModel>> refreshByRoom(QString roomId);

    // An entry per row: Text its "Name" ("" when absent), Value and ID its "ID" in decimals.
    static QList<DropdownItemModel> entriesOf(const ApiResult& reply);

protected:
    QCoro::Task<QList<DropdownItemModel>> build() override;

private:
    std::shared_ptr<IEMEquipmentService> service_;
};

// Ends with the last form that watches it.
inline const Provider<EquipmentDrpDwnList> equipmentDrpDwnListProvider{
    "equipmentDrpDwnListProvider", [](ProviderContainer&) { return std::make_shared<EquipmentDrpDwnList>(); },
    Lifetime::AutoDispose};

} // namespace qv
