#pragma once

#include "em_equipment_fixture.h"
#include "core/utils/ccommon.h"
#include "features/equipment_maintenance/presentation/equipment_maintenance_pages.h"
#include "features/home/navigation/selected_app_drawer_menu.h"
#include "features/home/pages/pages_utility.h"
#include "features/home/presentation/home_routes.h"
#include "support/shown_page.h"
#include "widgets/navigation/root_window.h"
#include "widgets/navigation/route_names.h"
#include "widgets/window/window_close_guard.h"

#include <memory>

namespace qv::test {

// The home shell over the stand-in with the maintenance pages registered, for Ann Lee signed in
// with a profile that has no rights cached.
class EquipmentShellTest : public EquipmentStandinTest {
protected:
    void openShell(QList<PageDescriptor> pages, QSize size) {
        UserInfoModel user;
        user.ID = 17;
        user.FirstName = QStringLiteral("Ann");
        user.LastName = QStringLiteral("Lee");
        user.ProfileCode = QStringLiteral("MGR");
        CCommon::currentUser = user;
        pageListMainMenu() = std::move(pages);
        selectedAppDrawerMenu().update();
        registerEquipmentMaintenancePages();
        root = std::make_unique<RootWindow>();
        WindowCloseGuard::attach(root.get());
        root->routes().add(routes::login, RouteRegistry::placeholder(routes::login));
        registerHomeRoutes(root->routes());
        root->resize(size);
        root->show();
        root->navigator().pushNamed(routes::home, PageTransition::none());
    }
    void TearDown() override {
        waitUntil([] { return SelectedAppDrawerMenu::movesInProgress() == 0; });
        root.reset();
        WindowCloseGuard::unregister();
        CCommon::currentUser.reset();
        EquipmentStandinTest::TearDown();
    }

    // The page of the type on screen once the move to it has ended.
    template <typename T> T* shown() const { return test::shownPage<T>(*root); }
    static QString currentKind() { return pageListMainMenu().at(selectedAppDrawerMenu().state()).kind(); }

    std::unique_ptr<RootWindow> root;
};

} // namespace qv::test
