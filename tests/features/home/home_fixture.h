/*
 * Opens the home shell for a test without a server, scanner or sign-in: the user is put in place
 * directly, and the gateway and presence are recording or fake objects that the test can inspect.
 * These are installed in process-wide slots, so tear-down empties the slots again after the window
 * is gone. Rights are written to the access cache with cacheRight, and openShell builds the window
 * and returns the shell once it has a layout.
 */
#pragma once

#include "core/network/api_gateway.h"
#include "core/platform/barcode_scanner.h"
#include "core/session/hive_user_menu_access.h"
#include "core/settings/box_names.h"
#include "core/state/provider_container.h"
#include "core/utils/ccommon.h"
#include "features/home/menu/app_drawer_menus.h"
#include "features/home/navigation/selected_app_drawer_menu.h"
#include "features/home/pages/page_kinds.h"
#include "features/home/pages/pages_utility.h"
#include "features/home/presentation/bar_code_scan_page.h"
#include "features/home/presentation/home_page.h"
#include "features/home/presentation/home_routes.h"
#include "features/home/presentation/widget_tree.h"
#include "features/home/widgets/authenticated_app_drawer.h"
#include "features/home/widgets/drawer_list_tile.h"
#include "features/home/widgets/scaffold_responsive.h"
#include "support/app_boxes_fixture.h"
#include "support/fake_presence.h"
#include "support/recording_gateway.h"
#include "support/run_task.h"
#include "widgets/navigation/root_window.h"
#include "widgets/navigation/route_names.h"
#include "widgets/window/window_close_guard.h"

#include <QStringList>
#include <memory>

namespace qv::test {

// A signed-in Ann Lee (profile "MGR") with the client's boxes, a recording back end and presence,
// no scanner service, and the shell's page list and index as after a fresh sign-in.
class HomeTest : public AppBoxesTest {
protected:
    void SetUp() override {
        AppBoxesTest::SetUp();
        ApiGateway::setInstance(gateway);
        PresenceSession::setInstance(presence);
        BarcodeScannerPlatform::setInstanceForTesting(std::make_shared<NoBarcodeScannerPlatform>());
        UserInfoModel user;
        user.ID = 17;
        user.EmployeeID = QStringLiteral("1042");
        user.FirstName = QStringLiteral("Ann");
        user.LastName = QStringLiteral("Lee");
        // The same code as cacheRight's default profile, so rights cached without naming a profile
        // are for this user.
        user.ProfileCode = QStringLiteral("MGR");
        user.SessionToken = QStringLiteral("token-1");
        CCommon::currentUser = user;
        // These lists and selections outlive a test, so each is set anew here. The page list is
        // filled before the selected index is updated, since that index refers to it.
        pageListMainMenu() = {HomePage::descriptor(), BarCodeScanPage::descriptor(),
                              PageDescriptor(PageKinds::TagScannerPage)};
        selectedAppDrawerMenu().update();
        selectedStoreOrderPage().setState(0);
        ProviderContainer::instance().read(isSidebarVisibleProvider).setState(true);
        ProviderContainer::instance().invalidate(menuListProvider);
    }
    void TearDown() override {
        // A move still holding the overlay would outlive the test.
        waitUntil([] { return SelectedAppDrawerMenu::movesInProgress() == 0; });
        // The window goes while the user, gateway and presence are still in place, as its pages
        // may use them until they are destroyed.
        root.reset();
        WindowCloseGuard::unregister();
        CCommon::currentUser.reset();
        // The slots are emptied so that a later test cannot reach this one's recorder; each test
        // object makes its own.
        ApiGateway::setInstance(nullptr);
        PresenceSession::setInstance(nullptr);
        BarcodeScannerPlatform::setInstanceForTesting(nullptr);
        AppBoxesTest::TearDown();
    }

    // Stores one right for a profile. The third field is the first three characters of the code,
    // so "ABC01" is stored with "ABC", and a shorter code is stored with all of itself.
    static void cacheRight(const QString& code, const BoxValue& view,
                           const QString& profile = QStringLiteral("MGR")) {
        box(kBoxUserAccessCache).add(BoxValue::record(HiveUserMenuAccess{profile, code, code.left(3), view}));
    }

    // The root window at the width, with "/login" standing in and the shell shown.
    WidgetTree* openShell(int width = 1400, int height = 900) {
        root = std::make_unique<RootWindow>();
        WindowCloseGuard::attach(root.get());
        root->routes().add(routes::login, RouteRegistry::placeholder(routes::login));
        registerHomeRoutes(root->routes());
        root->resize(width, height);
        root->show();
        root->navigator().pushNamed(routes::home, PageTransition::none());
        // With no transition the pushed page is already the current one, so it can be fetched
        // right after the push.
        auto* shell = qobject_cast<WidgetTree*>(root->navigator().currentPage());
        // The scaffold gets its layout some time after the window is shown, and tests look for
        // widgets inside it, so the shell is not handed out before.
        waitUntil([shell] { return shell->scaffold()->currentLayout() != nullptr; });
        return shell;
    }

    // Keeps the order of the rows, so one comparison checks both which entries are there and how
    // they are sorted.
    static QStringList titles(const QList<DrawerListTile*>& rows) {
        QStringList out;
        for (const DrawerListTile* row : rows) {
            out << row->title();
        }
        return out;
    }
    static QStringList kinds(const QList<PageDescriptor>& pages) {
        QStringList out;
        for (const PageDescriptor& page : pages) {
            out << page.kind();
        }
        return out;
    }

    // Made together with the test object, so both exist before SetUp installs them, and a test can
    // still read them after the client has used them.
    std::shared_ptr<RecordingGateway> gateway = std::make_shared<RecordingGateway>();
    std::shared_ptr<FakePresence> presence = std::make_shared<FakePresence>();
    std::unique_ptr<RootWindow> root;
};

} // namespace qv::test
