/*
 * Opens the app shell on a recording gateway and drives the store-order pages the way a user does,
 * by tab taps, drawer moves and button clicks. The tests grant access rights, move to a page, wait
 * until that page is current and no move is in progress, then look up the visible widget, since
 * pages carry their own tab bar and create-order bar. Rights, the order in the app session and the
 * gateway's replies are the shared inputs, so they must be set before the move, press or reload
 * that reads them.
 */
#include "features/home/presentation/module_card_grid.h"
#include "features/home/presentation/ruk_menu_card_item.h"
#include "features/store_orders/presentation/create_order_bar.h"
#include "features/store_orders/presentation/store_order_main.h"
#include "features/store_orders/screens/store_order_pages_fixture.h"
#include "features/store_orders/widgets/bottom_nav_bar_store_orders.h"
#include "features/store_orders/widgets/cart_icon_action.h"
#include "support/driven_clock.h"
#include "support/find_by_name.h"

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace qv::test {
namespace {

class StoreOrderShellTest : public StoreOrderPagesTest {
protected:
    // The tab bar of the page shown now.
    BottomNavBarStoreOrders* shownBar() const {
        // The search covers all bars under the root, so visibility decides which one belongs to
        // the page on screen. With none visible the result is null, which the caller has to assert
        // against.
        for (auto* bar : root->findChildren<BottomNavBarStoreOrders*>()) {
            if (bar->isVisible()) {
                return bar;
            }
        }
        return nullptr;
    }
    static QStringList tabLabels(const BottomNavBarStoreOrders* bar) {
        QStringList labels;
        for (int i = 0; i < bar->tabBar()->count(); ++i) {
            labels << bar->tabBar()->label(i);
        }
        return labels;
    }
    static void tapTab(BottomNavBarStoreOrders* bar, int index) {
        // A real click in the middle of the tab's rectangle takes the bar's own mouse handling
        // along, which a direct call to switch pages would skip.
        QTest::mouseClick(bar->tabBar(), Qt::LeftButton, {}, bar->tabBar()->tabRect(index).center());
    }
};

TEST_F(StoreOrderShellTest, TabsFollowTheViewRightsAndOpenTheirPages) {
    struct Case {
        QStringList rights;
        QStringList tabs; // empty: no bar
        QStringList kinds;
    };
    // The second and third rows both hold the pending right, but just the third, which has
    // ORM_ORDERING_MAIN, expects a Pending tab. The returned and cancelled rights add no tab in
    // the rows that hold them.
    const QList<Case> cases{
        {{"ORM_ORDER_MAIN_PAGE", "ORM_ORDER_MANAGE_PAGE", "ORM_ORDER_SHIPPED_PAGE", "ORM_ORDER_COMPLETED_PAGE"},
         {"Home", "Manage Orders", "Shipped", "Completed"},
         {PageKinds::StoreOrderMain, PageKinds::StoreOrderManage, PageKinds::StoreOrderShipped,
          PageKinds::StoreOrderProcessed}},
        {{"ORM_ORDER_MAIN_PAGE", "ORM_ORDER_PENDING_PAGE", "ORM_ORDER_RETURNED_PAGE"}, {}, {}},
        {{"ORM_ORDERING_MAIN", "ORM_ORDER_PENDING_PAGE", "ORM_ORDER_RETURNED_PAGE", "ORM_ORDER_CANCELLED_PAGE"},
         {"Home", "Pending"},
         {PageKinds::StoreOrderMain, PageKinds::StoreOrderPending}},
    };
    openShell();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rights.join(",").toStdString());
        // Rights cached for the previous row would otherwise mix with the ones granted next.
        box(kBoxUserAccessCache).clear();
        grantView(c.rights);
        // The first row ends on the main store-order page, because its tabs are walked down to
        // index 0. Going home in between makes the next move enter that page again under the new
        // rights.
        spawn(selectedAppDrawerMenu().moveToWidget(HomePage::descriptor()));
        shown<HomePage>();
        auto* main = moveTo<StoreOrderMain>(PageKinds::StoreOrderMain);
        ASSERT_NE(main, nullptr);
        BottomNavBarStoreOrders* bar = main->bottomBar();
        if (c.tabs.isEmpty()) {
            EXPECT_FALSE(bar->isBarShown());
            // A hidden bar must also give up its space, not just stop painting.
            EXPECT_EQ(bar->height(), 0);
            continue;
        }
        ASSERT_TRUE(bar->isBarShown());
        EXPECT_EQ(tabLabels(bar), c.tabs);
        // Walking from the last tab to the first makes each tap a real move: the main page is
        // already shown, so starting at index 0 would tap the active tab. With four tabs the order
        // is 3, 2, 1, 0.
        for (int i = c.kinds.size() - 1; i >= 0; --i) {
            // Fetched again on each round, because the page opened by the last tap shows a
            // different bar.
            BottomNavBarStoreOrders* current = shownBar();
            ASSERT_NE(current, nullptr);
            tapTab(current, i);
            // The page kind can change while the move is still finishing, so both conditions are
            // needed before the next tap.
            ASSERT_TRUE(waitUntil([&] { return currentKind() == c.kinds[i] && SelectedAppDrawerMenu::movesInProgress() == 0; }));
            EXPECT_EQ(selectedStoreOrderPage().state(), i);
        }
    }
}

TEST_F(StoreOrderShellTest, BadgesCountTheListsAndTheStyleFollowsTheWidth) {
    grantEveryPage();
    RukOrderModel first = listOrder(1, "SO-1");
    // One row with a total of 7 tells the two numbers apart: the badge must show the total, not
    // the count of loaded rows.
    first.totalRecordCount = 7;
    gateway->answer(kList, orderRows({first}));
    openShell();
    auto* main = moveTo<StoreOrderMain>(PageKinds::StoreOrderMain);
    ASSERT_NE(main, nullptr);
    ConvexTabBar* tabs = main->bottomBar()->tabBar();
    // The lists load asynchronously, so the badge is waited for. Its text is the number with a
    // space on either side.
    ASSERT_TRUE(waitUntil([&] { return tabs->badge(3) == " 7 "; }));
    EXPECT_EQ(tabs->label(3), "Shipped");
    EXPECT_EQ(tabs->badge(2), " 7 "); // "Pending"
    EXPECT_EQ(tabs->badge(1), "");

    // Both sides of the limit: at 699 the bar style is 42 high, at 700 it becomes 50.
    for (const auto& [width, barHeight] : {std::pair{699, 42}, std::pair{700, 50}}) {
        SCOPED_TRACE(width);
        main->bottomBar()->resize(width, main->bottomBar()->height());
        EXPECT_EQ(tabs->barStyle().barHeight, barHeight);
    }

    // A failed load of the lists takes the badges away.
    gateway->answer(kList, RecordingOrderGateway::failure("SP-500", "offline"));
    // The failing reply has to be in place first, because this call makes both lists load again.
    invalidateInProcessAndShippedLists(ProviderContainer::instance());
    ASSERT_TRUE(waitUntil([&] { return tabs->badge(3).isEmpty() && tabs->badge(2).isEmpty(); }));
}

TEST_F(StoreOrderShellTest, ATabTapReloadsBothBadgeListsAndTheDrawerMoveMarksItsTab) {
    grantEveryPage();
    openShell();
    auto* main = moveTo<StoreOrderMain>(PageKinds::StoreOrderMain);
    ASSERT_NE(main, nullptr);
    // Opening the page loads two lists, one for statuses 1 and 2 together and one for status 4.
    // Waiting for one call of each gives a fixed starting count, so a count of 2 later on means
    // exactly one reload.
    ASSERT_TRUE(waitUntil([&] { return listCallsWithStatuses({1, 2}).size() == 1 && listCallsWithStatuses({4}).size() == 1; }));

    tapTab(main->bottomBar(), 2);
    auto* pending = shown<OrderListPage>();
    ASSERT_NE(pending, nullptr);
    EXPECT_EQ(currentKind(), PageKinds::StoreOrderPending);
    EXPECT_EQ(pending->bottomBar()->tabBar()->activeIndex(), 2);
    // Both lists start again from their first page.
    ASSERT_TRUE(waitUntil([&] { return listCallsWithStatuses({4}).size() == 2; }));
    EXPECT_EQ(listCallsWithStatuses({1, 2}).size(), 2);
    // The newest call must ask for page 1, which shows that the list was restarted rather than
    // continued.
    EXPECT_EQ(listCallsWithStatuses({4}).last().parameters().at("paging_page"), 1);

    invalidateStoreOrderLists();
    // No tab is tapped for this move, so the active index of 3 has to come from the page that was
    // opened.
    auto* shipped = moveTo<OrderListPage>(PageKinds::StoreOrderShipped);
    ASSERT_NE(shipped, nullptr);
    EXPECT_EQ(shipped->bottomBar()->tabBar()->activeIndex(), 3);
    EXPECT_EQ(shipped->bottomBar()->tabBar()->label(3), "Shipped");
}

TEST_F(StoreOrderShellTest, MainPageShowsItsCardsAndTheCartLines) {
    grantEveryPage({RukOrderSession::kRightCustomer});
    openShell();
    // The session order gets its two lines before the page opens; they are what the cart button
    // later counts as "2".
    runTask(appSession().updateSession(RukOrderModel::empty().copyWith({.products = QList<RUKStoreProductModel>{line(5, 0, 1), line(6, 0, 2)}})));
    auto* main = moveTo<StoreOrderMain>(PageKinds::StoreOrderMain);
    ASSERT_NE(main, nullptr);
    QStringList titles;
    for (const RUKMenuCardItem* card : main->cards()->cards()) {
        titles << card->title();
    }
    // Comparing the whole list fixes the order of the cards as well as their presence.
    EXPECT_EQ(titles, QStringList({"Main Menu", "Create Order", "Manage Orders", "ManageStore Clients",
                                   "Pending Orders", "Shipped Orders", "Completed Orders"}));
    EXPECT_EQ(main->cards()->metrics().cellHeight, 140);
    EXPECT_EQ(main->cards()->metrics().spacing, 10);
    for (const RUKMenuCardItem* card : main->cards()->cards()) {
        // The bleed is taken off on both sides, so the limit of 160 holds for the card without its
        // margins.
        EXPECT_LE(card->width() - 2 * RUKMenuCardItem::kBleed, 160);
    }
    ASSERT_TRUE(waitUntil([&] { return main->cartButton()->count() == "2"; }));

    // The cart button opens the new-order page.
    click(main->cartButton());
    ASSERT_TRUE(waitUntil([] { return currentKind() == PageKinds::StoreOrderAddNew; }));
}

TEST(CartLineCount, ZeroWithoutAReadableOrder) {
    RukOrderModel order = RukOrderModel::empty();
    // Empty products still count, because the cart number is the number of lines: three here, so
    // "3".
    order.products = {RUKStoreProductModel::empty(), RUKStoreProductModel::empty(), RUKStoreProductModel::empty()};
    // This error state is made from one that held the three lines, so it proves that a failure
    // shows "0" even after a readable order.
    const auto failed = AsyncValue<RukOrderModel>::data(order).toError(std::make_exception_ptr(std::runtime_error("x")));
    const QList<std::pair<AsyncValue<RukOrderModel>, QString>> cases{
        {AsyncValue<RukOrderModel>::data(order), "3"},
        {AsyncValue<RukOrderModel>::loading(), "0"},
        {failed, "0"},
    };
    for (const auto& [state, expected] : cases) {
        EXPECT_EQ(cartLineCount(state), expected);
        // Both sides are booleans: the bar offers a new order exactly in the two rows where the
        // count is "0", and not for the order with three lines.
        EXPECT_EQ(CreateOrderBar::labelFor(state) == "Create New Order", expected != "3");
    }
}

TEST_F(StoreOrderShellTest, CreateOrderBarsPrepareTheSessionAsEachScreenDoes) {
    struct Case {
        const char* name;
        QString kind;
        QStringList createRights;
        qint64 sessionCustomerType;
        // Zero means that no store is set and the customer type of the session is kept. A store,
        // here 2, turns the customer type into 1.
        qint64 storeAfter;
        QStringList inventories;
        bool storeQuery;
    };
    // The first two rows differ in the page and in whether the press asks the gateway for the
    // store. The last two both keep a customer session, yet the pending page selects inventory "0"
    // and the manage page all four.
    const QList<Case> cases{
        {"completed, store 2 only", PageKinds::StoreOrderProcessed,
         {"ORM_ORDER_ACCESS_STORE_KLO", "ORM_ORDER_MANAGE_PAGE"}, 0, 2, {"1", "2", "3", "4"}, true},
        {"cancellations, store 2 only", PageKinds::StoreOrderCancellations,
         {"ORM_ORDER_ACCESS_STORE_KLO", "ORM_ORDER_MANAGE_PAGE"}, 0, 2, {"1", "2", "3", "4"}, false},
        {"pending, customer session", PageKinds::StoreOrderPending,
         {"ORM_ORDER_ACCESS_CUSTOMER", "ORM_ORDER_MANAGE_PAGE"}, 2, 0, {"0"}, false},
        {"manage, customer session", PageKinds::StoreOrderManage, {"ORM_ORDER_ACCESS_CUSTOMER"}, 2, 0,
         {"1", "2", "3", "4"}, false},
    };
    grantEveryPage();
    openShell();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        grantEveryPage(c.createRights);
        RukOrderModel start = RukOrderModel::empty();
        start.customerTypeId = c.sessionCustomerType;
        // A leftover search text, so that the check for an empty key after the press means
        // something.
        start.searchKey = "ham";
        runTask(appSession().updateSession(start));
        // The gateway keeps its calls across rows, so this count marks where the present row
        // starts and mid() below cuts off the older ones.
        const qsizetype storeCalls = gateway->callsTo(kStore).size();
        spawn(selectedAppDrawerMenu().moveToWidget(PageDescriptor(c.kind)));
        ASSERT_TRUE(waitUntil([&] { return currentKind() == c.kind && SelectedAppDrawerMenu::movesInProgress() == 0; }));
        CreateOrderBar* bar = nullptr;
        for (auto* b : root->findChildren<CreateOrderBar*>()) {
            if (b->isVisible()) {
                bar = b;
            }
        }
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->button()->text(), "Create New Order");
        click(bar->button());
        ASSERT_TRUE(waitUntil([] { return currentKind() == PageKinds::StoreOrderAddNew; }));
        // Read only after the new-order page is open, when the bar has finished preparing the
        // session.
        const RukOrderModel prepared = appSession().state().value();
        EXPECT_EQ(prepared.searchKey, "");
        EXPECT_EQ(prepared.stellmarkStoreId, c.storeAfter);
        // For the first row the session starts with type 0, the press sets store 2, and the type
        // becomes 1. For the third the store stays 0 and type 2 remains.
        EXPECT_EQ(prepared.customerTypeId, c.storeAfter ? 1 : c.sessionCustomerType);
        EXPECT_EQ(prepared.selectedInventories, c.inventories);
        const QList<RecordingOrderGateway::Call> stores = gateway->callsTo(kStore).mid(storeCalls);
        ASSERT_EQ(stores.size(), c.storeQuery ? 1 : 0);
        if (c.storeQuery) {
            EXPECT_EQ(stores.first().parameters().at("ID"), 2);
        }
    }
}

// The in-process screens prepare the session at the press and open the new order half a second later.
TEST_F(StoreOrderShellTest, AnInProcessBarOpensTheNewOrderHalfASecondAfterThePress) {
    using std::chrono::milliseconds;
    grantEveryPage({"ORM_ORDER_ACCESS_STORE_KLO", "ORM_ORDER_MANAGE_PAGE"});
    openShell();
    RukOrderModel start = RukOrderModel::empty();
    start.searchKey = "ham";
    runTask(appSession().updateSession(start));
    spawn(selectedAppDrawerMenu().moveToWidget(PageDescriptor(PageKinds::StoreOrderPending)));
    ASSERT_TRUE(waitUntil([&] {
        return currentKind() == PageKinds::StoreOrderPending && SelectedAppDrawerMenu::movesInProgress() == 0;
    }));
    CreateOrderBar* bar = nullptr;
    for (auto* b : root->findChildren<CreateOrderBar*>()) {
        if (b->isVisible()) {
            bar = b;
        }
    }
    ASSERT_NE(bar, nullptr);
    // Created after the pending page has opened, because from here timed waits end only through
    // advance(). An earlier clock would have held up that first move as well.
    DrivenClock clock; // the bar's wait and the move's hold wait on it
    click(bar->button());
    // The cleared search key shows that the session is prepared before any of the driven time has
    // passed.
    ASSERT_TRUE(waitUntil([&] { return appSession().state().value().searchKey.isEmpty(); }));
    // The two steps of 499 and 1 ms enclose the limit: the old page must still be there at 499 and
    // the new one at 500.
    clock.advance(milliseconds(499));
    QCoreApplication::processEvents();
    EXPECT_EQ(currentKind(), PageKinds::StoreOrderPending);
    clock.advance(milliseconds(1));
    EXPECT_EQ(currentKind(), PageKinds::StoreOrderAddNew);
    EXPECT_EQ(appSession().state().value().stellmarkStoreId, 2);
    // The page is already showing, but the move counts as in progress until its hold has run out.
    clock.advance(SelectedAppDrawerMenu::kHold);
    EXPECT_EQ(SelectedAppDrawerMenu::movesInProgress(), 0);
}

TEST_F(StoreOrderShellTest, BarsShowOnlyWithTheCreateRightAndReadContinueForAStartedOrder) {
    grantEveryPage();
    RukOrderModel started = RukOrderModel::empty();
    // An order type alone, without any product line, is enough to make the order count as started.
    started.orderTypeId = 2;
    openShell();
    runTask(appSession().updateSession(started));
    const QList<QString> kinds{PageKinds::StoreOrderPending, PageKinds::StoreOrderShipped,
                               PageKinds::StoreOrderProcessed, PageKinds::StoreOrderReturns,
                               PageKinds::StoreOrderCancellations, PageKinds::StoreOrderManage};
    // Returns null instead of failing, because the absence of a bar is an expected result in both
    // passes below.
    const auto visibleBar = [this]() -> CreateOrderBar* {
        for (auto* b : root->findChildren<CreateOrderBar*>()) {
            if (b->isVisible()) {
                return b;
            }
        }
        return nullptr;
    };
    for (const QString& kind : kinds) {
        SCOPED_TRACE(kind.toStdString());
        spawn(selectedAppDrawerMenu().moveToWidget(PageDescriptor(kind)));
        ASSERT_TRUE(waitUntil([&] { return currentKind() == kind && SelectedAppDrawerMenu::movesInProgress() == 0; }));
        // The page rights alone, without a create right, must not bring up the bar on any of the
        // six pages.
        EXPECT_EQ(visibleBar(), nullptr);
        if (kind == PageKinds::StoreOrderReturns || kind == PageKinds::StoreOrderCancellations) {
            auto* none = visible<QLabel>("noItemsFound");
            ASSERT_NE(none, nullptr);
            EXPECT_TRUE(none->isVisible());
            EXPECT_EQ(none->text(), "No Items Found");
        }
    }
    // The manage-page create right alone shows the bar everywhere but on the manage screen.
    grantEveryPage({"ORM_ORDER_MANAGE_PAGE"});
    for (const QString& kind : kinds) {
        SCOPED_TRACE(kind.toStdString());
        spawn(selectedAppDrawerMenu().moveToWidget(PageDescriptor(kind)));
        ASSERT_TRUE(waitUntil([&] { return currentKind() == kind && SelectedAppDrawerMenu::movesInProgress() == 0; }));
        CreateOrderBar* bar = visibleBar();
        // The manage page needs a different right: in the previous table its bar appears with
        // ORM_ORDER_ACCESS_CUSTOMER alone.
        if (kind == PageKinds::StoreOrderManage) {
            EXPECT_EQ(bar, nullptr);
        } else {
            ASSERT_NE(bar, nullptr);
            EXPECT_EQ(bar->button()->text(), "Continue My Order");
        }
    }
}

} // namespace
} // namespace qv::test
