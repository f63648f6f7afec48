#pragma once

#include "core/state/provider.h"
#include "features/equipment_maintenance/providers/em_draft_images.h"

namespace qv {

// The images of the location the add screen is making.
class EquipmentLocationAdd : public EmDraftImages {};

inline const Provider<EquipmentLocationAdd> equipmentLocationAddProvider{
    "equipmentLocationAddProvider",
    [](ProviderContainer&) { return std::make_shared<EquipmentLocationAdd>(); }, Lifetime::AutoDispose};

} // namespace qv
