#pragma once

#include "core/state/notifier.h"
#include "core/state/provider.h"

namespace qv {

// App-wide: the position in PagesUtility::pagesListEquipmentMaintenance() of the module page chosen
// last, which the module's bottom bar shows as its active tab. 0 at start, never reset.
inline const Provider<Notifier<int>> selectedEquipmentMaintenancePageProvider{
    "selectedEquipmentMaintenancePageProvider",
    [](ProviderContainer&) { return std::make_shared<Notifier<int>>(0); }, Lifetime::KeepAlive};

// The app's notifier.
Notifier<int>& selectedEquipmentMaintenancePage();

} // namespace qv
