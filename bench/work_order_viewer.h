/*
 * Puts the process into a signed-in state for as long as one object lives. The constructor points
 * the home and XDG folders at a temporary directory, opens the boxes there, then plants a
 * menu-access record and a current user with the same "EMT" code. The user and the box store are
 * process-wide, so two of these objects must not overlap.
 */
#pragma once

#include "core/session/hive_user_menu_access.h"
#include "core/settings/box_names.h"
#include "core/storage/box_store.h"
#include "core/utils/ccommon.h"
#include "data/app_boxes.h"
#include "features/equipment_maintenance/presentation/em_work_order_main.h"

#include <QStandardPaths>
#include <QTemporaryDir>

namespace qv::bench {

// The client as after a sign-in of a user who may see the work orders, its boxes in folders of its own.
class WorkOrderViewer {
public:
    WorkOrderViewer() {
        const QString home = folder_.path();
        qputenv("HOME", home.toUtf8());
        qputenv("XDG_DATA_HOME", (home + "/.local/share").toUtf8());
        qputenv("XDG_CONFIG_HOME", (home + "/.config").toUtf8());
        qputenv("XDG_CACHE_HOME", (home + "/.cache").toUtf8());
        // Qt reads XDG_DATA_HOME during this call, so the variables must be set first or the boxes
        // would open in the real data folder.
        openAppBoxes(BoxStore::instance(), QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
        BoxStore::instance().box(kBoxUserAccessCache).add(BoxValue::record(HiveUserMenuAccess{
            "EMT", EmWorkOrderMain::kMenuCode, "EQM", true, false, false, false, false, false, false}));
        UserInfoModel user;
        user.ProfileCode = QStringLiteral("EMT");
        CCommon::currentUser = user;
    }
    ~WorkOrderViewer() {
        CCommon::currentUser.reset();
        // The body runs before folder_ is destroyed, so the boxes are closed before their
        // directory is deleted.
        BoxStore::instance().closeAll();
    }
    WorkOrderViewer(const WorkOrderViewer&) = delete;
    WorkOrderViewer& operator=(const WorkOrderViewer&) = delete;

private:
    QTemporaryDir folder_;
};

} // namespace qv::bench
