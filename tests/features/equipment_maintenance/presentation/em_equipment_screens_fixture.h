/*
 * Signs a test user in, empties the cached rights, resets the menu to three pages and shows the
 * home route in a root window, so each test starts from the same state. A test then grants rights
 * and stores a view mode before it opens an equipment page, because the page works from that
 * shared state. Stored preferences, the current user, the menu and the provider container outlive
 * a single widget, which is why set-up and tear-down both reset part of them. Clicks and readers
 * below drive the page and look at what reached the screen or the store.
 */
#pragma once

#include "../em_equipment_fixture.h"
#include "core/async/spawn.h"
#include "core/session/hive_user_menu_access.h"
#include "core/settings/box_names.h"
#include "core/storage/preferences_store.h"
#include "core/utils/ccommon.h"
#include "features/equipment_maintenance/presentation/em_equipments.h"
#include "features/equipment_maintenance/presentation/equipment_maintenance_pages.h"
#include "features/equipment_maintenance/providers/equipment_main.h"
#include "features/equipment_maintenance/providers/selected_equipment_maintenance_page.h"
#include "features/home/navigation/selected_app_drawer_menu.h"
#include "features/home/pages/page_kinds.h"
#include "features/home/pages/pages_utility.h"
#include "features/home/presentation/bar_code_scan_page.h"
#include "features/home/presentation/home_page.h"
#include "features/home/presentation/home_routes.h"
#include "support/shown_page.h"
#include "support/snack_texts.h"
#include "widgets/navigation/root_window.h"
#include "widgets/navigation/route_names.h"
#include "widgets/window/window_close_guard.h"

#include <QTest>

namespace qv::test {

using standin::StandinReply;

// The home shell over the stand-in's demo data for a signed-in user whose rights the test grants.
// Pages of their own (page()) are sized by the test: their width is the content width.
class EmEquipmentScreensTest : public EquipmentStandinTest {
protected:
    static inline const QString kById = EMEquipmentService::kByIdProcedure;
    static inline const QString kWorkOrders = QStringLiteral("dbo.sp_mb_em_work_order_list_select");
    static inline const QString kSchedules = QStringLiteral("dbo.sp_mb_em_pm_schedule_list_select");
    static inline const QString kLocations = QStringLiteral("dbo.sp_mb_em_location_dropdown_select");
    static inline const QString kRooms = QStringLiteral("dbo.sp_mb_em_room_dropdown_select");
    static inline const QString kManage = QStringLiteral("EQM_EM_EQUIPMENT_MANAGE");

    // The user, rights box and menu are put in place before the window is built, since the home
    // route shown at the end works from them. Clearing the box leaves a test that grants nothing
    // with no cached rights.
    void SetUp() override {
        EquipmentStandinTest::SetUp();
        PreferencesStore::resetInstanceForTesting();
        UserInfoModel user;
        user.ID = 17;
        user.FirstName = QStringLiteral("Avery");
        user.LastName = QStringLiteral("Holt");
        user.ProfileCode = QStringLiteral("EMT");
        CCommon::currentUser = user;
        box(kBoxUserAccessCache).clear();
        pageListMainMenu() = {HomePage::descriptor(), BarCodeScanPage::descriptor(),
                              PageDescriptor(PageKinds::TagScannerPage)};
        selectedAppDrawerMenu().update();
        selectedEquipmentMaintenancePage().setState(0);
        registerEquipmentMaintenancePages();
        root = std::make_unique<RootWindow>();
        WindowCloseGuard::attach(root.get());
        root->routes().add(routes::login, RouteRegistry::placeholder(routes::login));
        registerHomeRoutes(root->routes());
        root->resize(1400, 900);
        root->show();
        root->navigator().pushNamed(routes::home, PageTransition::none());
    }
    // Menu moves still under way are waited for first, so that none ends on a destroyed window.
    // Both windows go before the user and preferences they may read, and the posted deferred
    // deletes are run by hand because no event loop does it between tests.
    void TearDown() override {
        waitUntil([] { return SelectedAppDrawerMenu::movesInProgress() == 0; });
        own.reset();
        root.reset();
        WindowCloseGuard::unregister();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CCommon::currentUser.reset();
        PreferencesStore::resetInstanceForTesting();
        EquipmentStandinTest::TearDown();
    }

    // The record carries the profile code EMT, the same as the user's in SetUp(); change both
    // together.
    static void grant(const QString& code, bool create, bool edit, bool remove) {
        box(kBoxUserAccessCache)
            .add(BoxValue::record(HiveUserMenuAccess{"EMT", code, "EQM", true, create, edit, remove, false, false,
                                                     false}));
    }
    static void grantAll() {
        for (const char* code : {"EQM_EM_EQUIPMENT_MANAGE", "EQM_EM_LOCATION_MANAGE", "EQM_EM_ROOMS_MANAGE"}) {
            grant(QString::fromLatin1(code), true, true, true);
        }
    }
    // The name is written as it stands, so a test can store a text that is no mode name, such as
    // "tiles".
    static void storeMode(const QString& name) {
        PreferencesStore* store = runTask(PreferencesStore::getInstance());
        store->setText(EMEquipments::kViewModeKey, name);
    }
    static std::optional<QString> storedMode() {
        return runTask(PreferencesStore::getInstance())->getText(EMEquipments::kViewModeKey);
    }
    // A reply row of one equipment with the keys every row carries, then `more` (",\"Serial\":\"\"").
    static QString equipmentRow(qint64 id, const QString& name, const QString& more = {}) {
        // The name goes in unescaped, so a quote in it would break the JSON, and `more` must start
        // with its own comma. equipmentRow(8, "Belt Sealer") ends right after CreatedDate.
        return QStringLiteral(R"({"ID":%1,"LocationID":3,"RoomID":12,"Name":"%2","Description":"","Brand":"",)"
                              R"("CreatedDate":"2024-05-01T23:30:00"%3})")
            .arg(id)
            .arg(name, more);
    }
    // Reads the shared provider, not a particular page.
    static bool listLoading() {
        return ProviderContainer::instance().read(equipmentMainProvider).list().isLoading;
    }

    // A page of its own at the size, once its first list reply is in.
    EMEquipments* openPage(int width, int height = 720) {
        // The new page is built before the assignment destroys an earlier one; call own.reset()
        // first where the two must not coexist. The returned pointer stays owned by `own`.
        own = std::make_unique<EMEquipments>();
        own->resize(width, height);
        own->show();
        waitUntil([&] { return !listLoading(); }, std::chrono::seconds(30));
        return own.get();
    }

    template <typename T> T* shown() const { return test::shownPage<T>(*root); }
    static QString currentKind() { return pageListMainMenu().at(selectedAppDrawerMenu().state()).kind(); }
    QStringList snackTexts() const { return shownSnackTexts(*root); }
    static void click(QWidget* widget) {
        // A failed ASSERT leaves this helper alone, and the calling test goes on after it.
        ASSERT_NE(widget, nullptr);
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    }

    // Declared before `own`, so the page would be destroyed ahead of the window even without
    // TearDown().
    std::unique_ptr<RootWindow> root;
    std::unique_ptr<EMEquipments> own;
};

} // namespace qv::test
