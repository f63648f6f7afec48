// CCommon: the rights lookup over the cached menu rights.
#include "core/session/hive_user_menu_access.h"
#include "core/settings/box_names.h"
#include "core/storage/box_store.h"
#include "core/utils/ccommon.h"

namespace qv {

namespace {

// Returns a pointer into rows, so the caller has to keep the vector alive and unchanged while it
// reads the row. Values that hold another record type are skipped, not treated as an error.
const HiveUserMenuAccess* findRow(const std::vector<BoxValue>& rows, const QString& profileCode,
                                  const QString& menuCode, const QString& menuCategCode) {
    for (const BoxValue& value : rows) {
        if (!value.isRecord<HiveUserMenuAccess>()) {
            continue;
        }
        const auto& row = value.toRecord<HiveUserMenuAccess>();
        if (row.profileCode == profileCode && row.menuCode == menuCode &&
            row.menuCategCode == menuCategCode) {
            return &row;
        }
    }
    return nullptr;
}

} // namespace

// The early returns hand back access with the requested codes but without setting a right; the
// flags are filled in only once a matching row is found.
UserProfileAccessModel CCommon::getUserProfileMenuAccessByMenuCode(const QString& menuCode,
                                                                   const QString& menuCategCode) {
    UserProfileAccessModel access;
    access.menuCode = menuCode;
    access.menuCategCode = menuCategCode;
    if (!currentUser) {
        return access;
    }
    access.profileCode = currentUser->ProfileCode;
    // The box is closed only for the moment the sign-in refills it; nothing is granted meanwhile.
    const BoxStore& store = BoxStore::instance();
    if (!store.isBoxOpen(kBoxUserAccessCache)) {
        return access;
    }
    // Held in a local so that the row found stays valid until the last right is read, whatever
    // becomes of the box.
    const std::vector<BoxValue> rows = store.box(kBoxUserAccessCache).values();
    const HiveUserMenuAccess* row = findRow(rows, access.profileCode, menuCode, menuCategCode);
    if (row == nullptr) {
        return access;
    }
    // Each right is converted on its own, so one row can allow viewing and deny editing.
    access.hasView = HiveUserMenuAccess::grants(row->view);
    access.hasCreate = HiveUserMenuAccess::grants(row->create);
    access.hasEdit = HiveUserMenuAccess::grants(row->edit);
    access.hasDelete = HiveUserMenuAccess::grants(row->delete_);
    access.hasApprove = HiveUserMenuAccess::grants(row->approve);
    access.hasCancel = HiveUserMenuAccess::grants(row->cancel);
    access.hasReturn = HiveUserMenuAccess::grants(row->return_);
    return access;
}

} // namespace qv
