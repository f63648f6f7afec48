/*
 * Prepares the box store in a fixed order: folder, record adapters, then boxes, since stored
 * records need their adapter when a box is read.
 */
#include "data/app_boxes.h"

#include "core/session/hive_user_menu_access.h"
#include "core/settings/box_names.h"
#include "core/storage/box_store.h"
#include "data/hive_general_settings.h"

namespace qv {

void openAppBoxes(BoxStore& store, const QString& folder) {
    store.init(folder);
    // Checked first, so a second call on the same store does not register a type id twice.
    if (!store.isAdapterRegistered(HiveGeneralSettingsAdapter::kTypeId)) {
        store.registerAdapter<HiveGeneralSettingsAdapter>();
    }
    if (!store.isAdapterRegistered(HiveUserMenuAccessAdapter::kTypeId)) {
        store.registerAdapter<HiveUserMenuAccessAdapter>();
    }
    for (const QString& name : {kBoxGeneralSettings, kBoxUserAccessCache, kBoxStoreOrderCache}) {
        store.openBoxSafe(name);
    }
}

} // namespace qv
