#pragma once

#include "core/models/dropdown_item_model.h"
#include "core/state/async_notifier.h"
#include "core/state/provider.h"
#include "features/equipment_maintenance/data/em_location_service.h"
#include "features/equipment_maintenance/providers/em_service_ready.h"

#include <QList>
#include <memory>

namespace qv {

// Every location as a drop-down entry, in the back end's order. A refused reply gives no entries;
// a reply that does not read is the error state. Only the latest load sets the state.
class EquipmentLocationDrpDwnList : public AsyncNotifier<QList<DropdownItemModel>> {
public:
    explicit EquipmentLocationDrpDwnList(EmServiceReady ready);

    // Loads on first watch; screens call it again to reload. A failure is the state's error and is
    // raised to the caller too.
    QCoro::Task<QList<DropdownItemModel>> build() override;
    // What a page that offers the locations does as it opens: one load, whether this holder is new
    // (its own first load is then never sent) or outlived the page before. A failure stays in the
    // state, which the page shows.
    void startForPage();

private:
    EmServiceReady ready_;
    std::shared_ptr<EmLocationService> service_ = std::make_shared<EmLocationService>();
};

inline const Provider<EquipmentLocationDrpDwnList> equipmentLocationDrpDwnListProvider{
    "equipmentLocationDrpDwnListProvider",
    [](ProviderContainer& c) {
        return std::make_shared<EquipmentLocationDrpDwnList>(settingsServiceReady(c));
    },
    Lifetime::AutoDispose};

} // namespace qv
