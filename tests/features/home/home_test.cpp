/*
 * Drives the signed-in shell through its real widgets and providers and checks page selection,
 * rights-based menus, the drawer, closing and signing out, the layouts, theming and the barcode
 * page. A typical test caches rights and adjusts the current user first, then calls openShell(),
 * then acts through clicks or moveToWidget(). The selection is an index into a page list, and both
 * are application-wide state next to the store-order tab. Moves, dialogs and layout switches
 * finish later on the event loop, so tests poll with waitUntil() before they assert. The fixture
 * supplies the window as root and the fakes gateway and presence, which record the calls made at
 * sign-out.
 */
#include "core/async/spawn.h"
#include "core/storage/preferences_store.h"
#include "features/home/pages/module_placeholder_page.h"
#include "features/home/presentation/module_card_grid.h"
#include "features/home/presentation/ruk_menu_card_item.h"
#include "features/home/presentation/user_profile_page.h"
#include "features/home/widgets/scaffold_desktop.h"
#include "home_fixture.h"
#include "support/driven_clock.h"
#include "widgets/elements/app_bar_sub_page.h"
#include "widgets/elements/display_field.h"
#include "widgets/elements/elided_label.h"
#include "widgets/idle/idle_countdown_widget.h"
#include "widgets/notices/dialog_host.h"
#include "widgets/notices/dialog_popup.h"
#include "widgets/notices/loading_overlay.h"
#include "widgets/theme/app_theme.h"
#include "widgets/theme/apply_theme.h"
#include "widgets/ws_user_hub/ws_user_hub.h"

#include <QApplication>

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

// The helper returns void because ASSERT_NE leaves a function with a plain return. On a null
// widget the failure is recorded and the helper ends, but the calling test runs on.
void click(QWidget* widget) {
    ASSERT_NE(widget, nullptr);
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

// Joins the two halves of the navigation state, the selected index and the page list. It reads
// both anew on each call, so it can be polled inside waitUntil(). The index has to lie within the
// list, since at() does no clamping.
QString currentKind() {
    return pageListMainMenu().at(selectedAppDrawerMenu().state()).kind();
}

// --- Page list and moveToWidget ---------------------------------------------------------------

TEST_F(HomeTest, MoveToWidgetAppendsNewKindsAndReplacesKnownOnes) {
    SelectedAppDrawerMenu& menu = selectedAppDrawerMenu();
    // The three starting pages take indexes 0 to 2, which is why the first new kind below is
    // expected at 3.
    EXPECT_EQ(kinds(pageListMainMenu()),
              (QStringList{PageKinds::HomePage, PageKinds::BarCodeScanPage, PageKinds::TagScannerPage}));
    EXPECT_EQ(menu.state(), 0);

    runTask(menu.moveToWidget(PageDescriptor(PageKinds::ClientsList)));
    EXPECT_EQ(menu.state(), 3);
    EXPECT_EQ(pageListMainMenu().size(), 4);

    // These two new kinds take indexes 4 and 5 and bring the list to six. Going back to
    // ClientsList then finds the entry at 3 and moves the selection there, without a seventh page.
    runTask(menu.moveToWidget(PageDescriptor(PageKinds::HolidayManage)));
    runTask(menu.moveToWidget(PageDescriptor(PageKinds::EmLocationView, {{QStringLiteral("id"), 1}})));
    ASSERT_EQ(pageListMainMenu().size(), 6);
    runTask(menu.moveToWidget(PageDescriptor(PageKinds::ClientsList)));
    EXPECT_EQ(menu.state(), 3);

    // Same kind, other values: the entry at 5 is replaced, the length stays.
    runTask(menu.moveToWidget(PageDescriptor(PageKinds::EmLocationView, {{QStringLiteral("id"), 2}})));
    EXPECT_EQ(menu.state(), 5);
    EXPECT_EQ(pageListMainMenu().size(), 6);
    // The stored descriptor has to be the newer one: its id was 1 at the first move and is 2 after
    // the second.
    EXPECT_EQ(pageListMainMenu().at(5).argument(QStringLiteral("id")).toInt(), 2);

    // update() without an argument moves the selection back to index 0 and leaves the six pages in
    // the list.
    menu.update();
    EXPECT_EQ(menu.state(), 0);
    EXPECT_EQ(pageListMainMenu().size(), 6);
}

TEST_F(HomeTest, AFreshContainerStartsWithTheFirstPagesAndTab) {
    // The application's state is changed first so that sharing between containers would show: it
    // holds four pages and tab 2, while the new container must report three pages and tab 0.
    runTask(selectedAppDrawerMenu().moveToWidget(PageDescriptor(PageKinds::ClientsList)));
    selectedStoreOrderPage().setState(2);
    ProviderContainer fresh;
    EXPECT_EQ(kinds(fresh.read(pageListMainMenuProvider).pages),
              (QStringList{PageKinds::HomePage, PageKinds::BarCodeScanPage, PageKinds::TagScannerPage}));
    EXPECT_EQ(fresh.read(selectedStoreOrderPageProvider).state(), 0);
    EXPECT_EQ(pageListMainMenu().size(), 4); // the app's own state is untouched
}

TEST_F(HomeTest, MoveToWidgetHoldsTheLoadingOverlayAndSetsTheStoreOrderTab) {
    // The store-order pages are built from the cached rights, so both rights are in place before
    // the move. With them the pending page is expected at tab 1.
    cacheRight(QStringLiteral("ORM_ORDERING_MAIN"), true);
    cacheRight(QStringLiteral("ORM_ORDER_PENDING_PAGE"), true);
    openShell();
    SelectedAppDrawerMenu& menu = selectedAppDrawerMenu();
    // Starts from a tab other than the expected 1, so the check below cannot pass merely because
    // the tab was left alone.
    selectedStoreOrderPage().setState(4);

    {
        // The clock lives in its own block. Once it is gone, the last move of this test can run to
        // its end under runTask() without anyone advancing time by hand.
        DrivenClock clock; // the hold waits on it
        bool done = false;
        // The lambda is a named local because a coroutine lambda keeps its captures in the closure
        // object, not in the coroutine frame. The closure, done and menu therefore have to outlive
        // the suspended move.
        auto move = [&]() -> QCoro::Task<> {
            co_await menu.moveToWidget(PageDescriptor(PageKinds::StoreOrderPending));
            done = true;
        };
        // spawn() starts the move without waiting for it, which lets the test look at the state in
        // the middle of the hold.
        spawn(move());
        // The list and index change at once; the overlay stays for the half-second hold.
        EXPECT_EQ(currentKind(), PageKinds::StoreOrderPending);
        EXPECT_EQ(selectedStoreOrderPage().state(), 1);
        EXPECT_EQ(root->loadingOverlay().mode(), LoadingOverlay::Mode::busy);
        EXPECT_EQ(root->loadingOverlay().text(), QStringLiteral("loading"));
        EXPECT_EQ(root->loadingOverlay().mask(), LoadingOverlayService::Mask::black);
        // 499 ms is one short of the hold. Pending events are processed as well, so that a move
        // ending too early would have its chance to show.
        clock.advance(std::chrono::milliseconds(499));
        QCoreApplication::processEvents();
        EXPECT_FALSE(done);
        EXPECT_EQ(root->loadingOverlay().mode(), LoadingOverlay::Mode::busy);
        EXPECT_EQ(SelectedAppDrawerMenu::movesInProgress(), 1);
        // The last millisecond makes 500. No events are processed before done is checked, so the
        // waiting coroutine has to be resumed from within advance().
        clock.advance(std::chrono::milliseconds(1));
        EXPECT_TRUE(done);
        EXPECT_EQ(root->loadingOverlay().mode(), LoadingOverlay::Mode::hidden);
        EXPECT_EQ(SelectedAppDrawerMenu::movesInProgress(), 0);
    }

    // Not a store-order page: the tab stays.
    runTask(menu.moveToWidget(PageDescriptor(PageKinds::EquipmentMaintenance)));
    EXPECT_EQ(selectedStoreOrderPage().state(), 1);
}

// --- Menu tables and rights -------------------------------------------------------------------

TEST_F(HomeTest, MenuTablesFollowTheCachedRights) {
    // One row of the rights table. The rights are pairs of code and raw cached value, and the
    // remaining fields are what the menu functions must return once those are cached.
    struct Case {
        const char* name;
        QList<std::pair<QString, BoxValue>> rights;
        QStringList mainTitles;
        QStringList storeOrderPages;
        int clientSubs;
        int orderingSubs;
    };
    // The values true and integer 1 grant a right, while false, 2 and the text "true" do not.
    // Module titles and sub-pages hang on separate rights: the shipped page alone raises the
    // ordering sub-list from 1 to 2 but brings no "Ordering" title. The ordering sub-list has one
    // entry even without rights. In the last row the modules are cached from holiday back to
    // clients, yet the titles come out in the fixed order of the menu table.
    const QList<Case> cases{
        {"none", {}, {}, {}, 0, 1},
        {"ordering true and clients 1",
         {{QStringLiteral("ORM_ORDERING_MAIN"), true}, {QStringLiteral("CLM_MANAGE_CLIENTS"), qint64(1)}},
         {QStringLiteral("Manage Clients"), QStringLiteral("Ordering")},
         {PageKinds::StoreOrderMain},
         0,
         1},
        {"only shipped",
         {{QStringLiteral("ORM_ORDER_SHIPPED_PAGE"), true}},
         {},
         {PageKinds::StoreOrderShipped},
         0,
         2},
        {"main page without ordering main",
         {{QStringLiteral("ORM_ORDER_MAIN_PAGE"), true}},
         {},
         {PageKinds::StoreOrderMain},
         0,
         1},
        {"false, 2 and text deny",
         {{QStringLiteral("CLM_MANAGE_CLIENTS"), false},
          {QStringLiteral("EQM_EQUIPMENT_MAINTENANCE"), qint64(2)},
          {QStringLiteral("ORF_ORDER_FULLFILLMENT"), QStringLiteral("true")}},
         {},
         {},
         0,
         1},
        {"all modules",
         {{QStringLiteral("EQM_EM_HOLIDAY_MANAGE"), true},
          {QStringLiteral("ORF_ORDER_FULLFILLMENT"), true},
          {QStringLiteral("EQM_EQUIPMENT_MAINTENANCE"), true},
          {QStringLiteral("CLM_MANAGE_CLIENTS"), true},
          {QStringLiteral("CLM_CLIENT_LIST_PAGE"), true}},
         {QStringLiteral("Manage Clients"), QStringLiteral("Equipment Maintenance"),
          QStringLiteral("Order Fullfillment"), QStringLiteral("Holiday Calendar")},
         {},
         1,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cache outlives a round of the loop, so without clearing it the rights of earlier
        // rows would add up.
        box(kBoxUserAccessCache).clear();
        for (const auto& [code, view] : c.rights) {
            cacheRight(code, view);
        }
        QStringList titles;
        for (const UserAppDrawerMenuModel& entry : AppDrawerMenus::mainAppDrawerList()) {
            titles << entry.title;
        }
        // Compares whole lists, so a surplus title or a changed order fails as well as an absent
        // one.
        EXPECT_EQ(titles, c.mainTitles);
        EXPECT_EQ(kinds(PagesUtility::pagesListStoreOrders()), c.storeOrderPages);
        EXPECT_EQ(AppDrawerMenus::getSubListManageClients().size(), c.clientSubs);
        EXPECT_EQ(AppDrawerMenus::getSubListStoreOrdering().size(), c.orderingSubs);
        // These two sizes are expected to be the same in each round, also where no equipment right
        // is cached: the lists are not filtered by the rights used here.
        EXPECT_EQ(AppDrawerMenus::subListEquipmentMainteanance().size(), 5);
        EXPECT_EQ(PagesUtility::pagesListEquipmentMaintenance().size(), 14);
    }
}

TEST_F(HomeTest, RightsOfAnotherProfileOrNoUserGrantNothing) {
    // The third argument names the profile that owns the right; without it the right goes to the
    // signed-in user's profile. The same code yields no module for CLERK and one module once the
    // own profile has it.
    cacheRight(QStringLiteral("CLM_MANAGE_CLIENTS"), true, QStringLiteral("CLERK"));
    EXPECT_TRUE(AppDrawerMenus::mainAppDrawerList().isEmpty());
    cacheRight(QStringLiteral("CLM_MANAGE_CLIENTS"), true);
    EXPECT_EQ(AppDrawerMenus::mainAppDrawerList().size(), 1);
    // The granting row is still cached at this point. Without a current user there is no profile
    // to match it against, so the list has to be empty again.
    CCommon::currentUser.reset();
    EXPECT_TRUE(AppDrawerMenus::mainAppDrawerList().isEmpty());
}

TEST_F(HomeTest, EquipmentPagesKeepTheirPositions) {
    // Other code may address these pages by index, so inserting or moving an entry changes what an
    // index means. EmLocationView stands in the list twice, at 7 and at 12, and indexOfKind()
    // reports the first of them.
    const QList<PageDescriptor> pages = PagesUtility::pagesListEquipmentMaintenance();
    EXPECT_EQ(PagesUtility::indexOfKind(pages, PageKinds::EquipmentMaintenance), 0);
    EXPECT_EQ(PagesUtility::indexOfKind(pages, PageKinds::EmPMScheduleManage), 3);
    EXPECT_EQ(PagesUtility::indexOfKind(pages, PageKinds::EmLocationView), 7);
    EXPECT_EQ(PagesUtility::indexOfKind(pages, PageKinds::EmRoomAddnew), 11);
    EXPECT_EQ(pages.at(12).kind(), PageKinds::EmLocationView);
    EXPECT_EQ(pages.at(11).argument(PageKinds::kNumber).toInt(), 0);
}

// --- Drawer and home page ---------------------------------------------------------------------

TEST_F(HomeTest, DrawerFollowsCacheOrderAndCardsFollowTableOrder) {
    // Ordering is cached before clients on purpose. The menu table has them the other way round,
    // so the two expected orders below differ and cannot be mistaken for each other.
    cacheRight(QStringLiteral("ORM_ORDERING_MAIN"), true);
    cacheRight(QStringLiteral("CLM_MANAGE_CLIENTS"), qint64(1));
    cacheRight(QStringLiteral("CLM_CLIENT_LIST_PAGE"), true);
    WidgetTree* shell = openShell();
    auto* drawer = shell->findChild<AuthenticatedAppDrawer*>();
    ASSERT_NE(drawer, nullptr);
    // "Home" is put in front of the module rows, so the cached modules begin at row 1.
    EXPECT_EQ(titles(drawer->rows()), (QStringList{"Home", "Ordering", "Manage Clients"}));
    EXPECT_TRUE(drawer->rows().at(0)->isSelected());

    auto* home = shell->findChild<HomePage*>();
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->appBar()->title(), QStringLiteral("Quarvel Operations"));
    EXPECT_EQ(home->appBar()->subtitle(), QStringLiteral("Welcome, Ann Lee"));
    ASSERT_NE(home->grid(), nullptr);
    QStringList cards;
    for (const RUKMenuCardItem* card : home->grid()->cards()) {
        cards << card->title();
        EXPECT_TRUE(card->isVisible());
    }
    EXPECT_EQ(cards, (QStringList{"Manage Clients", "Ordering"}));

    // A module row opens its page and expands with its sub-rows.
    click(drawer->rows().at(2));
    ASSERT_TRUE(waitUntil([] { return currentKind() == PageKinds::ClientsList; }));
    // The sub-row appears after the selection has changed, so it gets a wait of its own.
    ASSERT_TRUE(waitUntil([&] { return titles(drawer->rows()).contains("Client List"); }));
    EXPECT_EQ(titles(drawer->rows()), (QStringList{"Home", "Ordering", "Manage Clients", "Client List"}));
    // The rows are fetched again after the click instead of being kept from before, because
    // expanding a module changes the list.
    const QList<DrawerListTile*> rows = drawer->rows();
    EXPECT_FALSE(rows.at(0)->isSelected());
    EXPECT_TRUE(rows.at(2)->isSelected());
    // The glyph tells the state of a module with sub-rows: up for the expanded one, right for the
    // collapsed one.
    EXPECT_EQ(rows.at(2)->trailingGlyph(), MenuGlyph::chevronUp);
    EXPECT_EQ(rows.at(1)->trailingGlyph(), MenuGlyph::chevronRight);
    // Module and sub-row are selected together, since "Client List" is the page that "Manage
    // Clients" opens.
    EXPECT_TRUE(rows.at(3)->isSubRow() && rows.at(3)->isSelected());
    ASSERT_TRUE(waitUntil([&] { return shell->findChild<ModulePlaceholderPage*>() != nullptr; }));
    EXPECT_EQ(shell->findChild<ModulePlaceholderPage*>()->title(), QStringLiteral("Client List"));
    EXPECT_EQ(selectedStoreOrderPage().state(), 0);

    // "Home" returns to index 0.
    click(drawer->rows().at(0));
    ASSERT_TRUE(waitUntil([] { return selectedAppDrawerMenu().state() == 0; }));
    // The index changes before the shell has shown the page, so the new HomePage is awaited
    // separately.
    ASSERT_TRUE(waitUntil([&] { return shell->findChild<HomePage*>() != nullptr; }));
}

// A rights reply that also holds another profile's rows shows each module of the signed-in profile
// once, and none that only the other profile may view.
TEST_F(HomeTest, TheDrawerShowsOneRowPerMenuCodeOfTheSignedInProfile) {
    // Ordering and the holiday calendar are cached for both profiles and must give one row each.
    // Clients is true for CLERK but false for the signed-in profile, so it must give none. The two
    // remaining modules keep the order in which they were cached.
    cacheRight(QStringLiteral("CLM_MANAGE_CLIENTS"), true, QStringLiteral("CLERK"));
    cacheRight(QStringLiteral("ORM_ORDERING_MAIN"), true, QStringLiteral("CLERK"));
    cacheRight(QStringLiteral("ORM_ORDERING_MAIN"), true);
    cacheRight(QStringLiteral("EQM_EM_HOLIDAY_MANAGE"), true);
    cacheRight(QStringLiteral("CLM_MANAGE_CLIENTS"), false);
    cacheRight(QStringLiteral("EQM_EM_HOLIDAY_MANAGE"), true, QStringLiteral("CLERK"));
    WidgetTree* shell = openShell();
    auto* drawer = shell->findChild<AuthenticatedAppDrawer*>();
    ASSERT_NE(drawer, nullptr);
    EXPECT_EQ(titles(drawer->rows()), (QStringList{"Home", "Ordering", "Holiday Calendar"}));
}

// The drawer marks the module of the page shown, also for a page its module opens from within (the
// product view, the work-order generator); "Home" only for the home pages. A module without
// sub-rows shows no chevron.
TEST_F(HomeTest, TheDrawerMarksTheModuleOfThePageShown) {
    cacheRight(QStringLiteral("ORM_ORDERING_MAIN"), true);
    cacheRight(QStringLiteral("EQM_EQUIPMENT_MAINTENANCE"), true);
    cacheRight(QStringLiteral("EQM_EM_HOLIDAY_MANAGE"), true);
    WidgetTree* shell = openShell();
    auto* drawer = shell->findChild<AuthenticatedAppDrawer*>();
    ASSERT_NE(drawer, nullptr);
    // Looks the tile up by title on each call, so no pointer is held while a move changes the
    // rows. The return type is spelled out because the lambda returns both a tile pointer and
    // nullptr, from which no common type is deduced.
    const auto row = [&](const QString& title) -> DrawerListTile* {
        for (DrawerListTile* tile : drawer->rows()) {
            if (tile->title() == title) {
                return tile;
            }
        }
        return nullptr;
    };
    ASSERT_NE(row("Holiday Calendar"), nullptr);
    EXPECT_EQ(row("Holiday Calendar")->trailingGlyph(), std::nullopt);
    EXPECT_EQ(row("Ordering")->trailingGlyph(), MenuGlyph::chevronRight);

    // One page kind with the drawer rows it must mark. A case without a sub-row expects the
    // module's row alone to be selected.
    struct Case {
        QString kind;
        QString module;
        QString subRow;
    };
    // The order of the cases matters. EmWorkOrderView belongs to no module's list and takes over
    // the module shown before it, so it has to follow the equipment page EmWorkOrderBatch.
    const QList<Case> cases{{PageKinds::StoreOrderViewProduct, "Ordering", ""},
                            {PageKinds::StoreOrderProductSearch, "Ordering", ""},
                            {PageKinds::EmWorkOrderBatch, "Equipment Maintenance", "Generate Work Orders"},
                            // Listed by no module: it stays with the module it was opened from.
                            {PageKinds::EmWorkOrderView, "Equipment Maintenance", ""},
                            {PageKinds::HolidayManage, "Holiday Calendar", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind.toStdString());
        spawn(selectedAppDrawerMenu().moveToWidget(PageDescriptor(c.kind)));
        // The row is tested for null before isSelected(), since the drawer may not hold it at the
        // moment of a poll.
        ASSERT_TRUE(waitUntil([&] { return currentKind() == c.kind && row(c.module) && row(c.module)->isSelected(); }));
        EXPECT_FALSE(row("Home")->isSelected());
        // Gathers the titles of the selected rows and compares the whole list, so a mark left over
        // from the previous page fails too. A module comes before its sub-row because the rows are
        // read from top to bottom.
        QStringList selected;
        for (DrawerListTile* tile : drawer->rows()) {
            if (tile->isSelected()) {
                selected << tile->title();
            }
        }
        const QStringList marked = c.subRow.isEmpty() ? QStringList{c.module} : QStringList{c.module, c.subRow};
        EXPECT_EQ(selected, marked);
        // The loading hold goes on after the page has changed. Waiting for the count to reach 0
        // keeps one move from running into the next.
        ASSERT_TRUE(waitUntil([] { return SelectedAppDrawerMenu::movesInProgress() == 0; }));
    }
}

TEST_F(HomeTest, NoRightsShowNoModules) {
    WidgetTree* shell = openShell();
    auto* drawer = shell->findChild<AuthenticatedAppDrawer*>();
    EXPECT_EQ(titles(drawer->rows()), QStringList{"Home"});
    auto* text = shell->findChild<QLabel*>(QStringLiteral("noModulesText"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), QStringLiteral("No modules available"));
    EXPECT_TRUE(text->isVisible());
    EXPECT_NE(shell->findChild<QLabel*>(QStringLiteral("noModulesLock")), nullptr);
    // Without modules the home page has no grid at all, so grid() returns null here rather than an
    // empty grid.
    EXPECT_EQ(shell->findChild<HomePage*>()->grid(), nullptr);
}

TEST_F(HomeTest, CardClickOpensItsModuleAndCardsFillTheColumns) {
    cacheRight(QStringLiteral("EQM_EQUIPMENT_MAINTENANCE"), true);
    cacheRight(QStringLiteral("CLM_MANAGE_CLIENTS"), true);
    // Tab 2 is a marker: opening the equipment module by its card must leave the store-order tab
    // as it is.
    selectedStoreOrderPage().setState(2);
    WidgetTree* shell = openShell();
    HomePage* home = shell->findChild<HomePage*>();
    // Cards follow the table order and not the cache order, so card 0 is clients and card 1 is
    // equipment although equipment was cached first.
    click(home->grid()->cards().at(1));
    ASSERT_TRUE(waitUntil([] { return currentKind() == PageKinds::EquipmentMaintenance; }));
    EXPECT_EQ(selectedStoreOrderPage().state(), 2);

    EXPECT_EQ(ModuleCardGrid::columnsFor(700), 4);
    EXPECT_EQ(ModuleCardGrid::columnsFor(1000), 6);
    // A separate grid with a fixed width makes the geometry predictable. Two modules are cached,
    // so it holds two cards. At 700 wide with four columns a box gets (700 - 2 * 20 - 3 * 12) / 4
    // = 156 pixels.
    ModuleCardGrid grid(AppDrawerMenus::mainAppDrawerList());
    grid.resize(700, 400);
    QPalette ground = grid.palette();
    ground.setColor(QPalette::Window, Qt::magenta); // a ground no card paints
    grid.setPalette(ground);
    grid.show();
    // The drawn boxes fill their cells: 20 in, 156 wide, 120 high, 12 apart. Read along a line
    // through the boxes below their icons, and down through the first box's left part.
    const QImage shot = grid.grab().toImage();
    const QColor magenta(Qt::magenta);
    QList<int> edges; // where the ground turns to a box or a box to the ground, along the line
    // The line runs 58 pixels below the top of the boxes, which begin at 20 and are 120 high.
    const int y = 20 + 58;
    // Starts at 1 because each pixel is compared with its left neighbour. The comparison with the
    // ground is exact, so a pixel blended with it already counts as box.
    for (int x = 1; x < shot.width(); ++x) {
        if ((shot.pixelColor(x, y) == magenta) != (shot.pixelColor(x - 1, y) == magenta)) {
            edges << x;
        }
    }
    // Two boxes give two edges each. The fourth lies at the end of the second box and shows that
    // ground follows it, the other two columns being empty.
    ASSERT_EQ(edges.size(), 4);
    EXPECT_EQ(edges.at(0), 20);            // the first box begins
    EXPECT_EQ(edges.at(1), 20 + 156);      // and ends
    EXPECT_EQ(edges.at(2), 20 + 156 + 12); // the second begins
    int top = 0;
    // Column 30 is 10 pixels inside the first box. The height test ends the loop inside the image
    // if no box is drawn.
    while (top < shot.height() && shot.pixelColor(30, top) == magenta) {
        ++top;
    }
    EXPECT_EQ(top, 20);
    // A box from 20 with a height of 120 covers rows 20 to 139, and 20 + 119 is the last of them.
    EXPECT_NE(shot.pixelColor(30, 20 + 119), magenta); // still the box at its last row
}

TEST_F(HomeTest, WelcomeTextUsesTheTrimmedName) {
    // The pairs cover each combination of empty and filled names: no comma without a name, and no
    // stray space when one half is empty.
    const QList<std::tuple<QString, QString, QString>> cases{{"", "", "Welcome"},
                                                             {"Ann", "", "Welcome, Ann"},
                                                             {"", "Lee", "Welcome, Lee"},
                                                             {"Ann", "Lee", "Welcome, Ann Lee"}};
    for (const auto& [first, last, expected] : cases) {
        CCommon::currentUser->FirstName = first;
        CCommon::currentUser->LastName = last;
        EXPECT_EQ(HomePage::welcomeText(), expected);
    }
    // A lower-case name with no last name gives one capital letter, not a letter followed by a
    // gap.
    EXPECT_EQ(AuthenticatedAppDrawer::initials(QStringLiteral("ann"), QString()), QStringLiteral("A"));
}

TEST_F(HomeTest, DrawerHeaderShowsTheUserAndTheIdleCountdown) {
    WidgetTree* shell = openShell();
    auto* drawer = shell->findChild<AuthenticatedAppDrawer*>();
    EXPECT_EQ(drawer->initialsText(), QStringLiteral("AL"));
    EXPECT_EQ(drawer->fullNameText(), QStringLiteral("Ann Lee"));

    // A name too long for the drawer is cut with an ellipsis on its one line.
    CCommon::currentUser->LastName = QStringLiteral("Montgomery-Featherstonehaugh-Cholmondeley");
    AuthenticatedAppDrawer narrow;
    narrow.resize(280, 700);
    narrow.show();
    auto* name = narrow.findChild<ElidedLabel*>(QStringLiteral("drawerFullName"));
    ASSERT_NE(name, nullptr);
    // text() keeps the whole name while shownText() is what fits on the line. The character U+2026
    // at its end is the ellipsis.
    EXPECT_EQ(name->text(), QStringLiteral("Ann Montgomery-Featherstonehaugh-Cholmondeley"));
    EXPECT_TRUE(name->shownText().endsWith(QChar(0x2026)));
    EXPECT_LE(name->geometry().right(), narrow.width());
    // The countdown text arrives some time after the drawer is built, hence a wait with a generous
    // limit of its own.
    EXPECT_TRUE(waitUntil([&] { return drawer->idleCountdown()->text().startsWith("Time until idle: "); },
                          std::chrono::seconds(30)));
}

TEST_F(HomeTest, AvatarOpensTheProfileAndBackLeadsHome) {
    // With an empty last name the profile page shows "Ann " including the joining space, both as
    // heading and as field. This differs from the welcome text, which is trimmed.
    CCommon::currentUser->LastName.clear();
    WidgetTree* shell = openShell();
    // Leaves the home page before the profile is opened. Back must then lead to index 0 and not to
    // the client list from which the profile was reached.
    runTask(selectedAppDrawerMenu().moveToWidget(PageDescriptor(PageKinds::ClientsList)));
    click(shell->findChild<QLabel*>(QStringLiteral("drawerAvatar")));
    ASSERT_TRUE(waitUntil([&] { return shell->findChild<UserProfilePage*>() != nullptr; }));
    UserProfilePage* profile = shell->findChild<UserProfilePage*>();
    EXPECT_EQ(profile->heading(), QStringLiteral("Ann "));
    QStringList values;
    for (const DisplayField* field : profile->fields()) {
        values << field->label() + "=" + field->valueText();
    }
    EXPECT_EQ(values, (QStringList{"Full Name=Ann ", "Employee ID=1042", "Profile / Role=MGR"}));
    // The drawer counts the profile page as no module: "Home" is not selected either.
    EXPECT_FALSE(shell->findChild<AuthenticatedAppDrawer*>()->rows().at(0)->isSelected());

    click(profile->backButton());
    ASSERT_TRUE(waitUntil([] { return currentKind() == PageKinds::HomePage; }));
    EXPECT_EQ(selectedAppDrawerMenu().state(), 0);
}

// --- Window close guard and sign-out ----------------------------------------------------------

DialogPopup* waitForDialog(RootWindow& root) {
    // The question opens some time after close(). The result of the wait is not used: if the time
    // runs out, topDialog() yields null, which the callers can assert on.
    waitUntil([&] { return root.dialogHost().topDialog() != nullptr; });
    return root.dialogHost().topDialog();
}

TEST_F(HomeTest, ClosingTheShellAsksAndNoKeepsTheWindowOpen) {
    openShell();
    root->close();
    DialogPopup* dialog = waitForDialog(*root);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->title(), QStringLiteral("Do you really want to sign-out?"));
    EXPECT_EQ(dialog->actionLabels(), (QStringList{"Yes", "No"}));
    ASSERT_TRUE(dialog->press(QStringLiteral("No")));
    // That something does not happen cannot be polled for, so a short fixed wait gives a wrongly
    // accepted close the time to take effect.
    QTest::qWait(50);
    EXPECT_TRUE(root->isVisible());

    root->close();
    dialog = waitForDialog(*root);
    // Dismissing the dialog by a click beside it has to count as "No".
    dialog->dismissByScrim();
    QTest::qWait(50);
    EXPECT_TRUE(root->isVisible());
    // Checked after both refusals: neither may have reported a logout or touched the presence
    // session.
    EXPECT_TRUE(gateway->callsTo("/Authenticate/Logout").isEmpty());
    EXPECT_TRUE(presence->calls().isEmpty());
}

TEST_F(HomeTest, YesReportsOneLogoutAndClosesEvenWhenItFails) {
    // The same steps run with a good reply and with a timed-out one. Leaving must not depend on
    // what the server answers.
    const QList<std::pair<const char*, ApiResult>> replies{
        {"answered", ApiResult::empty()},
        {"timed out", ApiResult::empty().copyWith(
                          {.bresp = BaseResult{0, QStringLiteral("EX9999"), QStringLiteral("Timed out")}})},
    };
    for (const auto& [name, reply] : replies) {
        SCOPED_TRACE(name);
        // The gateway is shared by both rounds, so its record is emptied to let the count of one
        // logout refer to this round.
        gateway->calls.clear();
        gateway->reply = reply;
        openShell();
        root->close();
        DialogPopup* dialog = waitForDialog(*root);
        ASSERT_NE(dialog, nullptr);
        // Answering "Yes" starts work that ends with the window hidden, so the calls are counted
        // after that point.
        dialog->press(QStringLiteral("Yes"));
        ASSERT_TRUE(waitUntil([&] { return !root->isVisible(); }));
        const auto logouts = gateway->callsTo("/Authenticate/Logout");
        ASSERT_EQ(logouts.size(), 1);
        EXPECT_EQ(logouts.at(0).body.at("Remarks"), "");
        EXPECT_EQ(root->loadingOverlay().mode(), LoadingOverlay::Mode::hidden);
        // The window is destroyed so that the next round opens a new one. value_or() then keeps
        // the current user if there still is one and puts in a default user otherwise, as the next
        // shell needs somebody signed in.
        root.reset();
        CCommon::currentUser = CCommon::currentUser.value_or(UserInfoModel{});
    }
}

TEST_F(HomeTest, YesKeepsTheQuestionUnderTheOverlayUntilTheLogoutEnds) {
    // A presence fake that runs a hook before the usual recording. The hook sees the window
    // exactly while the sign-out is under way. It has to be set before sign-out, because calling
    // an empty std::function throws.
    struct Watching : FakePresence {
        std::function<void()> onUnregister;
        void unregisterUser() override {
            onUnregister();
            FakePresence::unregisterUser();
        }
    };
    auto watching = std::make_shared<Watching>();
    // Replaces the fixture's presence session before the shell is opened, and the local shared
    // pointer keeps access to the hook.
    PresenceSession::setInstance(watching);
    openShell();
    QString seen;
    watching->onUnregister = [&] {
        DialogPopup* dialog = root->dialogHost().topDialog();
        // Condenses what the user sees into one string to be compared after the window has closed.
        // The last part is the bool printed as a number: 1 if overlay and dialog are visible and
        // the overlay covers the whole dialog, 0 otherwise.
        seen = QStringLiteral("%1 %2 %3")
                   .arg(dialog ? dialog->title() : QStringLiteral("no dialog"), root->loadingOverlay().text())
                   .arg(root->loadingOverlay().isVisible() && dialog && dialog->isVisible() &&
                        root->loadingOverlay().geometry().contains(dialog->geometry()));
    };
    root->close();
    DialogPopup* dialog = waitForDialog(*root);
    ASSERT_NE(dialog, nullptr);
    dialog->press(QStringLiteral("Yes"));
    ASSERT_TRUE(waitUntil([&] { return !root->isVisible(); }));
    EXPECT_EQ(seen, "Do you really want to sign-out? loading 1");
    // Once the logout has ended, both the question and the overlay must be gone, and not just
    // hidden along with the window.
    EXPECT_EQ(root->dialogHost().topDialog(), nullptr);
    EXPECT_EQ(root->loadingOverlay().mode(), LoadingOverlay::Mode::hidden);
}

TEST_F(HomeTest, SignOutLeavesForTheSignInPageAndLiftsTheGuard) {
    // Stored user data is put in place first, so that its removal by the sign-out can be observed.
    PreferencesStore* prefs = runTask(PreferencesStore::getInstance());
    prefs->setText(QStringLiteral("rukqvUserInfo"), QStringLiteral("{}"));
    WidgetTree* shell = openShell();
    auto* drawer = shell->findChild<AuthenticatedAppDrawer*>();
    click(drawer->signOutRow());
    ASSERT_TRUE(waitUntil([&] { return root->navigator().currentRoute().name == routes::login; }));
    // The list has to match exactly, so a second unregistering or another presence call would fail
    // here.
    EXPECT_EQ(presence->calls(), QStringList{"unregisterUser"});
    const auto logouts = gateway->callsTo("/Authenticate/Logout");
    ASSERT_EQ(logouts.size(), 1);
    EXPECT_EQ(logouts.at(0).body.at("Remarks"), "");
    EXPECT_FALSE(prefs->contains(QStringLiteral("rukqvUserInfo")));

    // The guard is lifted after the route has changed, so this needs a second wait. Closing before
    // that could still bring up the question.
    ASSERT_TRUE(waitUntil([] { return !WindowCloseGuard::hasHandler(); }));
    root->close();
    // Without a handler close() takes effect at once, so neither a wait nor an answer is needed.
    EXPECT_FALSE(root->isVisible());
    EXPECT_EQ(root->dialogHost().topDialog(), nullptr);
}

// --- Scaffold ---------------------------------------------------------------------------------

TEST_F(HomeTest, DesktopWidthShowsASidePanelTheMenuButtonToggles) {
    // 1280 is the lower edge of the desktop layout: the next test goes one pixel narrower and gets
    // tabletLandscape.
    WidgetTree* shell = openShell(1280, 800);
    ScaffoldResponsive* scaffold = shell->scaffold();
    ASSERT_EQ(scaffold->screenSize(), ScreenSize::desktop);
    auto* desktop = qobject_cast<ScaffoldDesktop*>(scaffold->currentLayout());
    ASSERT_NE(desktop, nullptr);
    EXPECT_TRUE(desktop->isDrawerShown());
    EXPECT_EQ(desktop->drawer()->width(), 300);
    EXPECT_TRUE(desktop->drawer()->isVisible());
    // The page starts where the 300-pixel panel ends, so the panel takes room beside the page and
    // does not cover it.
    EXPECT_EQ(desktop->page()->x(), 300);
    click(shell->menuButton());
    EXPECT_FALSE(desktop->isDrawerShown());
    EXPECT_FALSE(desktop->drawer()->isVisible());
    click(shell->menuButton());
    EXPECT_TRUE(desktop->drawer()->isVisible());
}

TEST_F(HomeTest, NarrowerWidthUsesAModalDrawer) {
    WidgetTree* shell = openShell(1280, 800);
    click(shell->menuButton()); // hides the side panel
    root->resize(1279, 800);
    ASSERT_TRUE(waitUntil([&] { return shell->scaffold()->screenSize() == ScreenSize::tabletLandscape; }));
    // The layout object is fetched after the switch, because currentLayout() returns a different
    // one for each side of the bound.
    ScaffoldLayout* modal = shell->scaffold()->currentLayout();
    EXPECT_FALSE(modal->isDrawerShown());
    EXPECT_FALSE(modal->drawer()->isVisible());
    click(shell->menuButton());
    EXPECT_TRUE(modal->drawer()->isVisible());
    // The open drawer is also visible to other code through this provider, not just as a widget
    // state.
    EXPECT_TRUE(ProviderContainer::instance().read(isSidebarVisibleProvider).state());
    // A tap beside the drawer closes it; the page stays.
    QWidget* overlay = modal->findChild<QWidget*>(QStringLiteral("drawerOverlay"));
    QTest::mouseClick(overlay, Qt::LeftButton, {}, QPoint(overlay->width() - 10, 100));
    EXPECT_FALSE(modal->drawer()->isVisible());

    // Back at desktop width the side panel is shown, although it was hidden at 1280 and the modal
    // drawer has just been closed.
    root->resize(1400, 800);
    ASSERT_TRUE(waitUntil([&] { return shell->scaffold()->screenSize() == ScreenSize::desktop; }));
    EXPECT_TRUE(shell->scaffold()->currentLayout()->drawer()->isVisible());
    root->resize(800, 800);
    ASSERT_TRUE(waitUntil([&] { return shell->scaffold()->screenSize() == ScreenSize::tabletPortrait; }));
}

// Crossing a layout bound moves the page shown into the new layout: built once, it keeps what was
// typed and the keyboard focus. Only a new selection builds a page.
TEST_F(HomeTest, ALayoutSwitchMovesTheShownPageInsteadOfBuildingItAgain) {
    int builds = 0;
    const QString kind = QStringLiteral("TypingPageForTest");
    // The factory counts its calls through a reference to a local variable, so it must not be
    // called after this test. It has to be registered before the kind is opened.
    PageKinds::registerFactory(kind, [&builds](const PageDescriptor&) {
        ++builds;
        auto page = std::make_unique<QWidget>();
        // The field gets the page as its parent, so it is deleted together with the page that the
        // factory hands over.
        auto* field = new QLineEdit(page.get());
        field->setObjectName(QStringLiteral("typedField"));
        (new QVBoxLayout(page.get()))->addWidget(field);
        return page;
    });
    WidgetTree* shell = openShell(1400, 800);
    // A widget reports hasFocus() only in the active window, so the test stops here if the window
    // cannot be activated.
    root->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(root.get()));
    spawn(selectedAppDrawerMenu().moveToWidget(PageDescriptor(kind)));
    // Waits for the loading hold to end, so that typing and focus are not disturbed by the
    // overlay.
    ASSERT_TRUE(waitUntil([] { return SelectedAppDrawerMenu::movesInProgress() == 0; }));
    QWidget* page = shell->scaffold()->currentLayout()->page();
    auto* field = page->findChild<QLineEdit*>(QStringLiteral("typedField"));
    ASSERT_NE(field, nullptr);
    field->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(field, "typed");
    // The widths go down through the narrower layouts and then back to desktop, so the page is
    // moved in both directions.
    for (int width : {1000, 800, 420, 1400}) {
        SCOPED_TRACE(width);
        root->resize(width, 800);
        ASSERT_TRUE(waitUntil([&] { return shell->scaffold()->screenSize() == screenSizeOf(QSize(width, 800)); }));
        // Comparing the pointers proves that it is the very same page. Text and focus are checked
        // too, since a widget can lose its focus when it gets a new parent.
        EXPECT_EQ(shell->scaffold()->currentLayout()->page(), page);
        EXPECT_EQ(field->text(), "typed");
        EXPECT_TRUE(field->hasFocus());
    }
    EXPECT_EQ(builds, 1);
    // Selects index 0, so another page takes the place of this one. From here on the old pointer
    // is merely compared and not dereferenced, as its page may be deleted.
    selectedAppDrawerMenu().update();
    ASSERT_TRUE(waitUntil([&] { return shell->scaffold()->currentLayout()->page() != page; }));
    // Takes the kind out again, so that later tests do not find a factory that refers to this
    // test's counter.
    PageKinds::unregisterForTesting(kind);
}

TEST_F(HomeTest, ShellBarHoldsTheChatStatusTitleAndSettings) {
    WidgetTree* shell = openShell();
    EXPECT_EQ(shell->menuButton()->toolTip(), QStringLiteral("Toggle menu"));
    EXPECT_EQ(shell->settingsButton()->toolTip(), QStringLiteral("Settings"));
    EXPECT_EQ(shell->findChild<QLabel*>(QStringLiteral("shellTitle"))->text(), QStringLiteral("QUARVEL"));
    EXPECT_NE(shell->scaffold()->appBar()->findChild<WsUserHub*>(), nullptr);
    click(shell->settingsButton());
    ASSERT_TRUE(
        waitUntil([&] { return root->navigator().currentRoute().name == kSystemsConfigurationRoute; }));
    // After the pop the current page has to be the same shell object, so the shell stays alive
    // beneath the settings page.
    EXPECT_TRUE(root->navigator().pop());
    ASSERT_TRUE(waitUntil([&] { return root->navigator().currentPage() == shell; }));
}

// The keyboard meets the home page's tiles before the bar's extras (the chat status, Settings).
TEST_F(HomeTest, TabReachesTheTilesBeforeTheBarsExtras) {
    // One right gives one module and so one tile, the target of the walk.
    cacheRight(QStringLiteral("CLM_MANAGE_CLIENTS"), true);
    WidgetTree* shell = openShell();
    HomePage* home = shell->findChild<HomePage*>();
    ASSERT_NE(home, nullptr);
    QWidget* firstTile = home->grid()->cards().at(0);
    root->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(root.get()));
    // The walk starts at the menu button, which stands in the bar, so reaching the tile before
    // Settings means leaving the bar first.
    shell->menuButton()->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(waitUntil([&] { return shell->menuButton()->hasFocus(); }));
    int tileAt = -1;
    int settingsAt = -1;
    QStringList walk;
    // Tab goes round the focus chain without an end, so the walk is limited to 60 steps. It also
    // stops if no widget has the focus.
    for (int i = 0; i < 60 && QApplication::focusWidget(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // Keeps class and object name of the widgets visited, to be printed if one of the two
        // targets is not reached.
        walk << QString::fromLatin1(QApplication::focusWidget()->metaObject()->className()) + ":" +
                    QApplication::focusWidget()->objectName();
        // Stores the first visit alone. The walk may come round more than once, and a later visit
        // would spoil the comparison of the two positions.
        if (QApplication::focusWidget() == firstTile && tileAt < 0) {
            tileAt = i;
        }
        if (QApplication::focusWidget() == shell->settingsButton() && settingsAt < 0) {
            settingsAt = i;
        }
    }
    ASSERT_GE(tileAt, 0) << walk.join(", ").toStdString();
    ASSERT_GE(settingsAt, 0) << walk.join(", ").toStdString();
    EXPECT_LT(tileAt, settingsAt);
}

// Keeps what the application shows globally, and gives it back at the end of the test.
class AppLookGuard {
public:
    // Copies palette, font and style sheet when the guard is created, so it has to be created
    // before the first applyTheme().
    AppLookGuard()
        : palette_(QApplication::palette())
        , font_(QApplication::font())
        , sheet_(qApp->styleSheet()) {}
    // The order matters: the default theme is applied first to reset the theme itself, and the
    // saved values are set afterwards so that they replace whatever it put on the application.
    ~AppLookGuard() {
        applyTheme(*qApp, ThemeState{});
        qApp->setStyleSheet(sheet_);
        QApplication::setPalette(palette_);
        QApplication::setFont(font_);
    }

private:
    QPalette palette_;
    QFont font_;
    QString sheet_;
};

TEST_F(HomeTest, ThemeSwitchRecoloursTheShellTheHomePageAndTheDrawerAtOnce) {
    // As a local object it restores the look also when an ASSERT leaves the test early.
    const AppLookGuard look;
    // Starts in light mode, so that the first round, dark, is a real change for widgets that are
    // already open, and the second round changes them back.
    applyTheme(*qApp, ThemeState{AppColorPalette::navy, false});
    WidgetTree* shell = openShell(); // desktop width: the drawer is a side panel
    auto* drawer = shell->findChild<AuthenticatedAppDrawer*>();
    auto* body = shell->findChild<QWidget*>(QStringLiteral("homePageBody"));
    auto* text = shell->findChild<QLabel*>(QStringLiteral("noModulesText"));
    ASSERT_TRUE(drawer && body && text);
    for (bool dark : {true, false}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        applyTheme(*qApp, ThemeState{AppColorPalette::navy, dark});
        // Read after applyTheme(), as the expected colours are those of the theme just applied.
        const AppColorScheme& c = AppTheme::current().colors;
        EXPECT_EQ(shell->scaffold()->palette().color(QPalette::Window), c.surface);
        // Looks at a painted pixel near the lower left corner, where the ground shows. A palette
        // check alone would not prove that the widget was drawn again.
        EXPECT_EQ(body->grab().toImage().pixelColor(4, body->height() - 4), c.surface);
        EXPECT_EQ(text->palette().color(QPalette::WindowText), c.onSurface);
        const QColor drawerGround = drawer->grab().toImage().pixelColor(3, drawer->height() / 2);
        // The drawer follows a rule of its own: its ground is the drawer background in dark mode
        // but the primary colour in light mode.
        EXPECT_EQ(drawerGround, dark ? AppTheme::current().drawer.background : c.primary);
    }
}

// --- Barcode scan page ------------------------------------------------------------------------

TEST_F(HomeTest, ScanPageShowsUnsupportedUnlessTheAnswerIsExactlySupported) {
    // An answer without a value stands for a platform that gives none, and the status then has to
    // begin with "Error: ".
    struct Case {
        std::optional<QString> answer;
        bool supported;
    };
    // The comparison is case-sensitive: "supported" in small letters leads to the same unsupported
    // page as no answer.
    for (const Case& c : {Case{std::nullopt, false}, Case{QStringLiteral("supported"), false},
                          Case{QStringLiteral("SUPPORTED"), true}}) {
        auto fake = std::make_shared<FakeBarcodeScannerPlatform>();
        fake->compatibility = c.answer;
        // The fake is installed before the page is constructed, so the page cannot put its
        // question to the scanner of the previous case.
        BarcodeScannerPlatform::setInstanceForTesting(fake);
        BarCodeScanPage page;
        // "Unknown" is the status until the answer arrives. The widgets looked up below depend on
        // that answer, so looking earlier would prove nothing.
        ASSERT_TRUE(waitUntil([&] { return page.status() != QStringLiteral("Unknown"); }));
        if (!c.answer) {
            EXPECT_TRUE(page.status().startsWith(QStringLiteral("Error: ")));
        }
        auto* text = page.findChild<QLabel*>(QStringLiteral("scannerUnsupportedText"));
        EXPECT_EQ(text != nullptr, !c.supported);
        if (text) {
            EXPECT_EQ(text->text(), QStringLiteral("Camera is not supported in Windows"));
        }
        // Together with the check above, this requires one of the two widgets and rules out the
        // other: the decode button if supported, the notice if not.
        EXPECT_EQ(page.findChild<QWidget*>(QStringLiteral("decodeButton")) != nullptr, c.supported);
    }
}

} // namespace
} // namespace qv::test
