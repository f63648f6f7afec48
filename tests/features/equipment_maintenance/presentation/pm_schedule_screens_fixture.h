/*
 * Sets up the home shell for a signed-in user and offers the steps the schedule screen tests are
 * made of: granting rights, opening the window, moving to a page, clicking, and reading notices
 * and sent requests. SetUp fills the shared user, menu and page state but opens no window. A test
 * grants rights first, so that they are in the cache when a page is built, then calls openShell
 * and moveTo. TearDown takes things apart in the other direction, with the window gone before the
 * user is reset.
 */
#pragma once

#include "../em_equipment_fixture.h"
#include "core/async/spawn.h"
#include "core/session/hive_user_menu_access.h"
#include "core/settings/box_names.h"
#include "core/utils/ccommon.h"
#include "features/equipment_maintenance/data/em_location_service.h"
#include "features/equipment_maintenance/data/em_pm_schedule_service.h"
#include "features/equipment_maintenance/data/em_room_service.h"
#include "features/equipment_maintenance/presentation/equipment_maintenance_pages.h"
#include "features/equipment_maintenance/providers/selected_equipment_maintenance_page.h"
#include "features/home/navigation/selected_app_drawer_menu.h"
#include "features/home/pages/page_kinds.h"
#include "features/home/pages/pages_utility.h"
#include "features/home/presentation/bar_code_scan_page.h"
#include "features/home/presentation/home_page.h"
#include "features/home/presentation/home_routes.h"
#include "widgets/navigation/root_window.h"
#include "widgets/navigation/route_names.h"
#include "widgets/notices/dialog_host.h"
#include "widgets/notices/dialog_popup.h"
#include "widgets/notices/loading_overlay.h"
#include "widgets/window/window_close_guard.h"
#include "support/shown_page.h"
#include "support/snack_texts.h"

#include <QComboBox>
#include <QLabel>
#include <QTest>

namespace qv::test {

// The home shell over the stand-in's demo data, for user 17 (profile "MGR") with the rights each
// test grants on the schedule menu code.
class PmScheduleScreensTest : public EquipmentStandinTest {
protected:
    // The names under which the backend records requests and looks up replies. They come from the
    // services themselves, so tests and services cannot drift apart.
    static inline const QString kScheduleList = EmPMScheduleService::kListProcedure;
    static inline const QString kScheduleInsert = EmPMScheduleService::kInsertProcedure;
    static inline const QString kScheduleUpdate = EmPMScheduleService::kUpdateProcedure;
    static inline const QString kScheduleDelete = EmPMScheduleService::kDeleteProcedure;
    static inline const QString kLocations = EmLocationService::kDropdownProcedure;
    static inline const QString kRooms = EmRoomService::kDropdownProcedure;

    // Everything is allowed unless a test says otherwise: grant({}) gives all five rights, and
    // {false, true, true, true, true} takes away viewing alone.
    struct Rights {
        bool view = true, create = true, edit = true, remove = true, approve = true;
    };

    // Puts process-wide state back to a known start, since what an earlier test chose or
    // registered lives outside its window. The profile code "MGR" must match the one grant()
    // writes, or the rights would not belong to this user.
    void SetUp() override {
        EquipmentStandinTest::SetUp();
        UserInfoModel user;
        user.ID = 17;
        user.FirstName = QStringLiteral("Ann");
        user.LastName = QStringLiteral("Lee");
        user.ProfileCode = QStringLiteral("MGR");
        CCommon::currentUser = user;
        pageListMainMenu() = {HomePage::descriptor(), BarCodeScanPage::descriptor(),
                              PageDescriptor(PageKinds::TagScannerPage)};
        selectedAppDrawerMenu().update();
        selectedEquipmentMaintenancePage().setState(0);
        registerEquipmentMaintenancePages();
    }
    // The order matters: page moves still running need the window, and held replies are released
    // while the window that waits for them exists. Deferred deletions are then flushed, so widgets
    // are gone before the user and the base fixture are.
    void TearDown() override {
        waitUntil([] { return SelectedAppDrawerMenu::movesInProgress() == 0; });
        backend->releaseHeld();
        root.reset();
        WindowCloseGuard::unregister();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CCommon::currentUser.reset();
        EquipmentStandinTest::TearDown();
    }

    // Replaces the cached rights with a single record, so calling it again within a test, as a
    // loop over cases does, leaves nothing of the earlier rights.
    static void grant(const Rights& r) {
        Box& cache = box(kBoxUserAccessCache);
        cache.clear();
        cache.add(BoxValue::record(HiveUserMenuAccess{"MGR", "EQM_PM_SCHEDULE_MANAGE", "EQM", r.view, r.create,
                                                      r.edit, r.remove, r.approve, false, false}));
    }

    // Routes are registered before the first push, which looks up home by name. The size is set
    // before the window is shown, and home is pushed without a transition so that no animation is
    // left to wait for.
    void openShell(int width = 1400, int height = 900) {
        root = std::make_unique<RootWindow>();
        WindowCloseGuard::attach(root.get());
        root->routes().add(routes::login, RouteRegistry::placeholder(routes::login));
        registerHomeRoutes(root->routes());
        root->resize(width, height);
        root->show();
        root->navigator().pushNamed(routes::home, PageTransition::none());
    }

    template <typename T> T* shown() const { return test::shownPage<T>(*root); }
    // Starts the move without awaiting it and returns the page then shown, or null when that page
    // is not a T.
    template <typename T> T* moveTo(const PageDescriptor& page) {
        spawn(selectedAppDrawerMenu().moveToWidget(page));
        return shown<T>();
    }
    QStringList snackTexts() const { return shownSnackTexts(*root); }
    // The snack bars shown so far and those waiting for their turn.
    QStringList noticeTexts() const {
        QStringList texts = snackTexts();
        for (const auto& waiting : root->snackBarHost().queued()) {
            texts << waiting.text;
        }
        return texts;
    }
    // A null widget fails the test, but the assertion leaves only this function; the calling test
    // goes on.
    static void click(QWidget* widget) {
        ASSERT_NE(widget, nullptr);
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    }
    // The visible widget of the name under the root.
    template <typename T = QWidget> T* visible(const QString& name) const {
        // Several widgets may share a name, for instance one being replaced and its successor, so
        // hidden ones are passed over.
        for (T* widget : root->findChildren<T*>(name)) {
            if (widget->isVisible()) {
                return widget;
            }
        }
        return nullptr;
    }
    // The raw JSON texts in the order they were recorded, so last() is the newest request.
    QStringList requestTexts(const QString& procedure) const {
        QStringList texts;
        for (const auto& r : requestsFor(procedure)) {
            texts << r.jsonString;
        }
        return texts;
    }
    static ordered_json lastJson(const QStringList& texts) {
        // No request at all gives a null JSON value instead of reading the last entry of an empty
        // list.
        return texts.isEmpty() ? ordered_json() : json::parse(texts.last());
    }
    // Chooses the entry of the text in a drop-down as a user does.
    static void choose(QComboBox* box, const QString& text) {
        ASSERT_NE(box, nullptr);
        const int index = box->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        box->setCurrentIndex(index);
        // Setting the index in code does not emit activated, which Qt keeps for choices made by
        // the user, so it is emitted by hand.
        emit box->activated(index);
    }
    static QStringList itemsOf(const QComboBox* box) {
        QStringList items;
        // A null box yields an empty list, so a comparison fails in the test instead of crashing.
        for (int i = 0; box && i < box->count(); ++i) {
            items << box->itemText(i);
        }
        return items;
    }
    // With QV_SCREENSHOT_DIR set, the window as it is now, for a person to look at.
    void snapshot(const QString& name) const {
        // Without the variable nothing runs, not even the round of events, so a test must not
        // count on a snapshot to settle its layout.
        if (const QString dir = qEnvironmentVariable("QV_SCREENSHOT_DIR"); !dir.isEmpty()) {
            QCoreApplication::processEvents();
            root->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
        }
    }
    bool overlayHidden() { return root->loadingOverlay().mode() == LoadingOverlay::Mode::hidden; }

    // Null until openShell is called. The helpers that look up pages, widgets or snack bars go
    // through it, so they need an open shell.
    std::unique_ptr<RootWindow> root;
};

} // namespace qv::test
