#pragma once

#include "core/state/provider.h"
#include "features/equipment_maintenance/providers/em_draft_images.h"

namespace qv {

// The images of the room the add screen is making.
class EquipmentRoomAdd : public EmDraftImages {};

inline const Provider<EquipmentRoomAdd> equipmentRoomAddProvider{
    "equipmentRoomAddProvider", [](ProviderContainer&) { return std::make_shared<EquipmentRoomAdd>(); },
    Lifetime::AutoDispose};

} // namespace qv
