#pragma once

#include "core/state/notifier.h"
#include "core/state/provider.h"
#include "features/equipment_maintenance/model/em_equipment_model.h"

namespace qv {

// The add screen's draft: a blank record whose images the screen adds and replaces.
class EquipmentAdd : public Notifier<EmEquipmentModel> {
public:
    EquipmentAdd()
        : Notifier<EmEquipmentModel>(EmEquipmentModel::empty()) {}

    // Appended at the end, also when an equal image is there already.
    void addImage(const EMImageModel& image);
    // Replaces the first image with the same UUID; without one nothing changes.
    void updateImage(const EMImageModel& image);
};

// Lives while the add screen watches it; a new add screen starts from a blank draft.
inline const Provider<EquipmentAdd> equipmentAddProvider{
    "equipmentAddProvider", [](ProviderContainer&) { return std::make_shared<EquipmentAdd>(); },
    Lifetime::AutoDispose};

} // namespace qv
