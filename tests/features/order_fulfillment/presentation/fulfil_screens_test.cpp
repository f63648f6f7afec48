/*
 * Drives the fulfillment list screens, their filter sheet and their tab bar in a real window, with
 * a scripted gateway in place of the backend and a fixed date. A test queues replies by procedure,
 * opens a screen, acts on it, waits for the list to finish loading and then reads the widgets and
 * the recorded requests. Replies have to be queued before the action that asks for them. Screens
 * replace their rows and footers when they rebuild, so lookups skip old widgets that are hidden
 * but not yet deleted. Tests of the search pause use a driven clock and step to both sides of its
 * end.
 */
#include "core/async/spawn.h"
#include "core/state/provider_container.h"
#include "features/home/navigation/selected_app_drawer_menu.h"
#include "features/home/pages/page_kinds.h"
#include "features/home/pages/pages_utility.h"
#include "features/home/presentation/bar_code_scan_page.h"
#include "features/home/presentation/home_page.h"
#include "features/home/presentation/home_routes.h"
#include "features/order_fulfillment/presentation/of_filter_sheet.h"
#include "features/order_fulfillment/presentation/of_screens.h"
#include "features/order_fulfillment/presentation/order_fulfillment.h"
#include "features/order_fulfillment/presentation/order_fulfillment_pages.h"
#include "features/order_fulfillment/presentation/order_fulfillment_responsive.h"
#include "features/order_fulfillment/providers/of_my_tasks.h"
#include "features/order_fulfillment/providers/of_order_list.h"
#include "features/order_fulfillment/providers/widget_p_week_summary_list.h"
#include "features/order_fulfillment/widgets/of_active_chip.h"
#include "features/order_fulfillment/widgets/of_desktop_order_row.h"
#include "features/order_fulfillment/widgets/of_mobile_order_row.h"
#include "features/order_fulfillment/widgets/of_sliver_header_delegate.h"
#include "features/order_fulfillment/widgets/of_tab_bar.h"
#include "features/order_fulfillment/widgets/week_day_card.h"
#include "features/orders/data/order_fulfillment_service.h"
#include "features/orders/data/ruk_stores_service.h"
#include "features/orders/providers/ruk_order_view.h"
#include "support/app_boxes_fixture.h"
#include "support/driven_clock.h"
#include "support/find_by_name.h"
#include "support/grab_colors.h"
#include "support/run_task.h"
#include "support/scripted_gateway.h"
#include "support/shown_page.h"
#include "support/whole_rows.h"
#include "widgets/layout/responsive_builder.h"
#include "widgets/lists/list_error_view.h"
#include "widgets/navigation/convex_tab_bar.h"
#include "widgets/navigation/navigator.h"
#include "widgets/navigation/root_window.h"
#include "widgets/navigation/route_names.h"
#include "widgets/notices/dialog_host.h"
#include "widgets/notices/draggable_sheet.h"
#include "widgets/notices/modal_popup.h"
#include "widgets/notices/snack_bar_host.h"
#include "widgets/theme/apply_theme.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

const QString kAll = OrderFulfillmentService::kAllOrdersProcedure;
const QString kWeek = OrderFulfillmentService::kWeekListProcedure;
// The filter sheet asks for this list. Counting its calls shows when the sheet fetches the users,
// when it tries again and when it keeps what it has.
const QString kUsers = QStringLiteral("dbo.sp_mb_user_assigned_list_select");

// Builds a reply of orders with consecutive IDs. The total is given separately and written into
// each row, so two rows can claim to belong to 100 orders, which makes four pages of 30. A count
// of 0 gives an empty array, which carries no total at all.
QString rows(qint64 firstId, int count, qint64 total, const QString& customer = QStringLiteral("Harbor Deli")) {
    ordered_json list = ordered_json::array();
    for (int i = 0; i < count; ++i) {
        RukOrderModel order = RukOrderModel::empty();
        order.id = firstId + i;
        order.referenceNumber = QStringLiteral("R-%1").arg(firstId + i);
        order.customerName = customer;
        order.totalRecordCount = total;
        order.orderStatus = 1;
        list.push_back(order.toJson());
    }
    return json::writeCompactText(list);
}

// Screens rebuild their rows and footer; the old ones are hidden on purpose until they are deleted,
// while the new ones may not have been shown yet.
bool dropped(const QWidget* widget) {
    // The parents are walked as well, because hiding a container does not mark its children as
    // explicitly hidden.
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        // A widget that has not been shown yet also reports isHidden, but lacks the attribute that
        // an explicit show or hide sets. Both conditions are needed to tell an old widget from a
        // new one.
        if (w->isHidden() && w->testAttribute(Qt::WA_WState_ExplicitShowHide)) {
            return true;
        }
    }
    return false;
}

// Finds the first widget of the type and name that still belongs to the current build of the
// screen, or null. A null QString as the name leaves only the type to decide.
template <typename T> T* shownByName(const QObject* root, const QString& name) {
    for (T* candidate : root->findChildren<T*>(name)) {
        if (!dropped(candidate)) {
            return candidate;
        }
    }
    return nullptr;
}

// Gives each test a new window, gateway and clock, and resets the list providers on both sides of
// it. The window has to be destroyed while the gateway and clock are still installed, since its
// screens may use them until then.
class FulfilScreens : public AppBoxesTest {
protected:
    void SetUp() override {
        AppBoxesTest::SetUp();
        // The clock and gateway are installed before the providers are reset and the window is
        // made, so anything built from here on finds them.
        setClock(clock);
        ApiGateway::setInstance(gateway);
        for (const ProviderBase* p : providers()) {
            ProviderContainer::instance().invalidate(*p);
        }
        root = std::make_unique<RootWindow>();
        root->resize(1400, 900);
        root->show();
    }
    void TearDown() override {
        // A move still holding the overlay would outlive the window.
        waitUntil([] { return SelectedAppDrawerMenu::movesInProgress() == 0; });
        // The window goes first, and deferred deletions are handled right after it, so no screen
        // is left when the providers are reset and the gateway and clock are taken away.
        root.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        for (const ProviderBase* p : providers()) {
            ProviderContainer::instance().invalidate(*p);
        }
        ApiGateway::setInstance(nullptr);
        setClock(nullptr);
        AppBoxesTest::TearDown();
    }
    // The home shell as after a sign-in, its side drawer shown, with the fulfillment pages registered.
    void openShell() {
        // Pages, menu entries and routes are all registered before home is pushed, because the
        // push looks its route up by name.
        registerOrderFulfillmentPages();
        pageListMainMenu() = {HomePage::descriptor(), BarCodeScanPage::descriptor(),
                              PageDescriptor(PageKinds::TagScannerPage)};
        // Runs after the page list has been replaced, so the menu is brought up to date with the
        // new entries.
        selectedAppDrawerMenu().update();
        ProviderContainer::instance().read(isSidebarVisibleProvider).setState(true);
        root->routes().add(routes::login, RouteRegistry::placeholder(routes::login));
        registerHomeRoutes(root->routes());
        root->navigator().pushNamed(routes::home, PageTransition::none());
    }
    // Used before and after each test. A provider that holds list or order state for these screens
    // belongs here, or its content would carry over into the next test.
    static QList<const ProviderBase*> providers() {
        return {&widgetPWeekSummaryListProvider, &ofMyTasksProvider, &ofOrderListProvider, &rukOrderViewProvider};
    }
    // Creates the screen, pushes it without an animation and returns once its first list request
    // has finished. The screen's tab decides which procedure to wait for. The wait uses EXPECT
    // because the fatal assertions of GoogleTest need a function that returns void.
    template <typename Screen, typename... Args> Screen& open(Args... args) {
        auto* screen = new Screen(args...);
        root->navigator().push(screen, "fulfil", PageTransition::none());
        // Shown, and its first page (asked for after the first frame) is in.
        const QString procedure = screen->tab() == OFTab::home      ? kWeek
                                  : screen->tab() == OFTab::myTasks ? OrderFulfillmentService::kMyTasksProcedure
                                                                    : kAll;
        EXPECT_TRUE(waitUntil([&] {
            return screen->isVisible() && !callsTo(procedure).isEmpty() && !screen->state().notifier().list().isLoading;
        }));
        return *screen;
    }
    // Returns copies of the matching calls in recorded order, so last() is the newest. Tests
    // compare the size before and after an action to count requests.
    QList<ScriptedGateway::Call> callsTo(const QString& procedure) const {
        QList<ScriptedGateway::Call> out;
        for (const auto& call : gateway->calls) {
            if (call.procedure == procedure) {
                out << call;
            }
        }
        return out;
    }
    // True at once when nothing is loading, so the load has to be under way before this is called;
    // where that is not certain, the tests wait for the request first. False means that the wait
    // gave up.
    bool settled(const OFListScreen& screen) const {
        return waitUntil([&] { return !screen.state().notifier().list().isLoading; });
    }

    // 4 March 2026 is a Wednesday in ISO week 10, whose Monday is 2 March; the home tab's expected
    // requests and labels depend on it.
    std::shared_ptr<FixedClock> clock = std::make_shared<FixedClock>(DateTime::fromParts(2026, 3, 4, 10));
    std::shared_ptr<ScriptedGateway> gateway = std::make_shared<ScriptedGateway>();
    // Held by pointer so that TearDown can destroy the window at a chosen moment, ahead of the
    // other members.
    std::unique_ptr<RootWindow> root;
};

// The pause is 400 ms and each key starts it again. "R-" is followed by 300 ms, then "7" restarts
// the wait: 399 ms later there is still no request, and 1 ms more sends exactly one with the full
// text.
TEST_F(FulfilScreens, TypingSearchesOnceAfterThePause) {
    using std::chrono::milliseconds;
    DrivenClock timers; // the search pause waits on it
    OFOrderListScreen& screen = open<OFOrderListScreen>();
    // Opening the screen has already made a request, so the checks count from here.
    const qsizetype before = callsTo(kAll).size();
    auto* field = findByName<QLineEdit>(&screen, "filterSearchField");
    QTest::keyClicks(field, "R-");
    timers.advance(milliseconds(300));
    QTest::keyClicks(field, "7"); // starts the pause again
    EXPECT_EQ(field->text(), "R-7");
    EXPECT_TRUE(screen.state().isSearchPending());
    timers.advance(milliseconds(399));
    // Lets a request that was started too early reach the gateway before the count is compared.
    QCoreApplication::processEvents();
    EXPECT_EQ(callsTo(kAll).size(), before);
    timers.advance(milliseconds(1));
    ASSERT_TRUE(waitUntil([&] { return callsTo(kAll).size() > before; }));
    ASSERT_TRUE(settled(screen));
    // Checked only after the load has finished, so a second request for the same typing would be
    // noticed as well.
    ASSERT_EQ(callsTo(kAll).size(), before + 1);
    EXPECT_TRUE(callsTo(kAll).last().jsonText.contains(R"("SearchKey":"R-7")"));

    // Clearing the field goes through the same pause as typing.
    findByName<QAction>(&screen, "filterSearchClear")->trigger();
    timers.advance(milliseconds(399));
    QCoreApplication::processEvents();
    EXPECT_EQ(callsTo(kAll).size(), before + 1); // not before the pause
    timers.advance(milliseconds(1));
    ASSERT_TRUE(waitUntil([&] { return callsTo(kAll).size() == before + 2; }));
    // An empty search is left out of the request and not sent as an empty key.
    EXPECT_FALSE(callsTo(kAll).last().jsonText.contains("SearchKey"));
}

// Each case sets filters on a fresh draft and checks both the badge count and the chip texts. The
// two follow the kinds of filter and not the values: two statuses share one chip and count once,
// while truck and priority count as two.
TEST_F(FulfilScreens, ChipsNameTheActiveFilters) {
    // The reply for the user list is queued for the explicit load below; from it the assignee chip
    // can turn ID 102 into a name.
    gateway->queue(kUsers, {ScriptedGateway::success(R"([{"ID":102,"EmployeeID":"0102","FirstName":"Jordan","LastName":"Reyes",)"
                                                      R"("CreatedDate":"2024-01-08T00:00:00","CreatedBy":"admin","IsEnabled":true,"ProfileCode":"PLANT"}])")});
    OFOrderListScreen& screen = open<OFOrderListScreen>();
    struct Case {
        const char* name;
        std::function<void(OFFilterDraft&)> set;
        int count;
        QStringList chips;
    };
    const QList<Case> cases{
        {"sort", [](OFFilterDraft& f) { f.sortField = "shipDate"; }, 1, {"Sort: Ship Date ↓"}},
        {"truck and priority",
         [](OFFilterDraft& f) {
             f.shipMethodFilter = 3;
             // Zero is a chosen priority here and not a missing one, so it is counted and gets its
             // own chip.
             f.priorityFilter = 0;
         },
         2,
         {"Truck: Veltran", "Priority: None"}},
        {"statuses", [](OFFilterDraft& f) { f.orderStatusFilter = {4, 1}; }, 1, {"Status: Processing, Order Placed"}},
        {"user", [](OFFilterDraft& f) { f.assignedToFilter = "102"; }, 1, {"Assigned: Jordan Reyes"}},
    };
    // The list has to be in before the assignee case runs, since the filter itself holds only an
    // ID.
    runTask(of_filter_sheet::loadAssignableUsers(screen.state()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts again from the initial draft, so the filters of one case do not add to those of
        // the next.
        screen.state().filters = OFFilterDraft::initial();
        c.set(screen.state().filters);
        screen.state().applyFilters();
        ASSERT_TRUE(settled(screen));
        EXPECT_EQ(screen.activeFilterCount(), c.count);
        EXPECT_EQ(screen.chipLabels(), c.chips);
    }
}

// Goes from two chips to one to none, and checks after each step that the request sent matches the
// chips that are left.
TEST_F(FulfilScreens, RemovingAChipOrClearingAllReloadsPageOne) {
    OFOrderListScreen& screen = open<OFOrderListScreen>();
    screen.state().filters.priorityFilter = 2;
    // Changing the direction alone is enough for a sort chip, even though the field is still the
    // default one.
    screen.state().filters.sortDirection = "ASC";
    findByName<QLineEdit>(&screen, "filterSearchField")->setText("R-1");
    screen.state().applyFilters();
    ASSERT_TRUE(settled(screen));
    ASSERT_EQ(screen.chipLabels(), (QStringList{"Priority: Rush", "Sort: Date Created ↑"}));

    // The first chip is the priority, as the list asserted above shows, so the sort must survive
    // its removal.
    findByName<QToolButton>(screen.findChildren<OFActiveChip*>().first(), "activeFilterChipDelete")->click();
    ASSERT_TRUE(settled(screen));
    EXPECT_EQ(screen.chipLabels(), QStringList{"Sort: Date Created ↑"});
    const QString sent = callsTo(kAll).last().jsonText;
    EXPECT_TRUE(sent.contains(R"("paging_page":1)"));
    // A removed filter disappears from the request altogether, while the sort direction stays in
    // it.
    EXPECT_FALSE(sent.contains("priorityFilter"));
    EXPECT_TRUE(sent.contains(R"("sortDirection":"ASC")"));

    findByName<QToolButton>(&screen, "clearAllFiltersButton")->click();
    ASSERT_TRUE(settled(screen));
    EXPECT_EQ(screen.activeFilterCount(), 0);
    EXPECT_EQ(findByName<QLineEdit>(&screen, "filterSearchField")->text(), "");
    // The whole text is compared, so this also shows that the search key is gone and that an
    // unfiltered list asks for statuses 0 to 8, newest first by creation date.
    EXPECT_EQ(callsTo(kAll).last().jsonText,
              R"({"paging_page":1,"paging_limit":30,"orderStatusFilter":[0,1,2,3,4,5,6,7,8],)"
              R"("sortField":"createdDate","sortDirection":"DESC"})");
}

// Choices made in the sheet stay in its own draft until Apply, and only then reach the screen's
// filters, chips and request.
TEST_F(FulfilScreens, TheSheetEditsADraftThatApplyHandsOver) {
    OFOrderListScreen& screen = open<OFOrderListScreen>();
    findByName<QToolButton>(&screen, "filtersButton")->click();
    // The status button exists only in the sheet, so finding it means that the sheet has been
    // built.
    ASSERT_TRUE(waitUntil([&] { return findByName<QPushButton>(root.get(), "ofStatus4") != nullptr; }));
    EXPECT_EQ(callsTo(kUsers).size(), 1);
    EXPECT_EQ(callsTo(kUsers)[0].jsonText, R"({"MenuCode":"ORF_ORDER_FULLFILLMENT"})");
    const auto press = [&](const char* name) {
        // The sheet builds its sections anew after each press; the old ones wait hidden to be deleted.
        QPushButton* chip = shownByName<QPushButton>(root.get(), name);
        ASSERT_NE(chip, nullptr) << name;
        chip->click();
        QCoreApplication::processEvents();
    };
    // Status 4 followed by All ends with all six selectable statuses, not with 4 alone. Ship
    // method 2 pressed twice switches on and off again.
    press("ofStatus4");
    press("ofStatusAll");
    press("ofShip2");
    press("ofShip2"); // pressed again: no ship method
    EXPECT_EQ(screen.activeFilterCount(), 0); // nothing reaches the screen before "Apply"
    press("filterSheetApply");
    ASSERT_TRUE(settled(screen));
    // The six statuses are narrower than the 0 to 8 of an unfiltered list, so choosing All still
    // counts as a filter and appears as a chip.
    EXPECT_EQ(screen.state().filters.orderStatusFilter, (QList<qint64>{1, 2, 3, 4, 5, 6}));
    // Without a value the ship method is no filter, so it gets no chip either.
    EXPECT_EQ(screen.state().filters.shipMethodFilter, std::nullopt);
    EXPECT_EQ(screen.chipLabels(),
              QStringList{"Status: Order Placed, Assigned, Re-Assigned, Processing, Order Shipped, Completed"});
}

// This sheet has no assignee section, so it neither asks for the users nor offers to sort by them.
TEST_F(FulfilScreens, MyTasksSheetAsksForNoUsers) {
    OFMyTasksScreen& screen = open<OFMyTasksScreen>();
    findByName<QToolButton>(&screen, "filtersButton")->click();
    ASSERT_TRUE(waitUntil([&] { return findByName<QPushButton>(root.get(), "ofStatus4") != nullptr; }));
    EXPECT_TRUE(callsTo(kUsers).isEmpty());
    EXPECT_EQ(findByName<QWidget>(root.get(), "ofAssignedTo"), nullptr);
    auto* sort = findByName<QComboBox>(root.get(), "ofSortField");
    ASSERT_NE(sort, nullptr);
    // findData returns -1 when no entry carries the value.
    EXPECT_EQ(sort->findData("assignedToName"), -1);
    // Clearing and then dismissing without Apply must leave the screen at its initial filters.
    findByName<QPushButton>(root.get(), "filterSheetClearAll")->click();
    root->dialogHost().topPopup()->dismissByScrim();
    ASSERT_TRUE(waitUntil([&] { return root->dialogHost().topPopup() == nullptr; }));
    EXPECT_EQ(screen.state().filters, OFFilterDraft::initial());
}

TEST_F(FulfilScreens, TheSheetOpensAndStopsAtTheScreensFractions) {
    struct Case {
        bool myTasks;
        // Shares of the available height: where the sheet opens, and the lowest and highest it can
        // be dragged.
        double initial, min, max;
    };
    for (const Case& c : {Case{false, 0.65, 0.45, 0.92}, Case{true, 0.6, 0.4, 0.92}}) {
        SCOPED_TRACE(c.myTasks ? "my tasks" : "all orders");
        // The two branches give different screen types, so one is cast to the common base to let
        // the conditional yield a single reference.
        OFListScreen& screen =
            c.myTasks ? static_cast<OFListScreen&>(open<OFMyTasksScreen>()) : open<OFOrderListScreen>();
        findByName<QToolButton>(&screen, "filtersButton")->click();
        DraggableSheet* sheet = nullptr;
        // The predicate stores the sheet while testing for it, so the pointer is ready when the
        // wait ends. The null name makes the search go by type.
        ASSERT_TRUE(waitUntil([&] { return (sheet = shownByName<DraggableSheet>(root.get(), QString())) != nullptr; }));
        EXPECT_DOUBLE_EQ(sheet->extent(), c.initial);
        EXPECT_DOUBLE_EQ(sheet->minExtent(), c.min);
        EXPECT_DOUBLE_EQ(sheet->maxExtent(), c.max);
        // The popup has to be gone before the next screen opens its own, or the lookup could find
        // the earlier sheet again.
        root->dialogHost().topPopup()->dismissByScrim();
        ASSERT_TRUE(waitUntil([&] { return root->dialogHost().topPopup() == nullptr; }));
    }
}

// In a 1280 by 720 window the first section's title stands whole below the sheet's header.
TEST_F(FulfilScreens, TheSheetsFirstSectionShowsBelowItsHeaderAt1280By720) {
    root->resize(1280, 720);
    OFOrderListScreen& screen = open<OFOrderListScreen>();
    findByName<QToolButton>(&screen, "filtersButton")->click();
    DraggableSheet* sheet = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (sheet = shownByName<DraggableSheet>(root.get(), QString())) != nullptr; }));
    QWidget* header = nullptr;
    QWidget* title = nullptr;
    // Header and title are looked up anew on each try, because the sheet may replace its sections
    // while it is being laid out.
    ASSERT_TRUE(waitUntil([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        header = shownByName<QWidget>(root.get(), "filterSheetHeader");
        title = shownByName<QWidget>(root.get(), "ofSheetSectionTitle");
        return header && title && sheet->extent() > 0;
    }));
    QCoreApplication::processEvents();
    // All three areas are mapped into the window's coordinates, so they can be compared although
    // the widgets have different parents.
    const QRect headerArea(header->mapTo(root.get(), QPoint()), header->size());
    const QRect titleArea(title->mapTo(root.get(), QPoint()), title->size());
    auto* list = shownByName<QWidget>(root.get(), "filterSheetList");
    ASSERT_NE(list, nullptr);
    const QRect listArea(list->mapTo(root.get(), QPoint()), list->size());
    // A QRect's bottom is its last row of pixels, so a greater top means that title and header do
    // not share a single one.
    EXPECT_GT(titleArea.top(), headerArea.bottom());
    EXPECT_TRUE(listArea.contains(titleArea)) << "title " << titleArea.top() << "-" << titleArea.bottom()
                                              << ", list " << listArea.top() << "-" << listArea.bottom();
    EXPECT_EQ(static_cast<QLabel*>(title)->text(), "Sort By");
    test::saveGrabIfAsked(root.get(), "filter_sheet_1280x720.png");
    root->dialogHost().topPopup()->dismissByScrim();
    ASSERT_TRUE(waitUntil([&] { return root->dialogHost().topPopup() == nullptr; }));
}

TEST_F(FulfilScreens, AHoveredRowLosesItsTintWhileAPageLoads) {
    // Narrow enough for the list to use the mobile rows that the lookups below expect.
    root->resize(700, 900);
    // Two rows that claim a total of 100 are enough to make the footer offer a second page.
    gateway->queue(kAll, {ScriptedGateway::success(rows(1, 2, 100))});
    OFOrderListScreen& screen = open<OFOrderListScreen>();
    // Read again at each use, since a page load replaces the rows and leaves the old ones hidden
    // for a while.
    const auto shownRows = [&] {
        QList<OFMobileOrderRow*> shown = screen.findChildren<OFMobileOrderRow*>();
        shown.removeIf([](OFMobileOrderRow* row) { return dropped(row); });
        return shown;
    };
    ASSERT_EQ(shownRows().size(), 2);
    // The event is sent straight to the row, so the test does not depend on where the real pointer
    // is.
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(shownRows()[1], &enter);
    EXPECT_EQ(screen.hoveredIndex(), 1);
    EXPECT_TRUE(shownRows()[1]->isHighlighted());

    // The reply is held back until release() is called, which keeps the list in its loading state
    // long enough to inspect the rows.
    gateway->queue(kAll, {ScriptedGateway::Reply{ScriptedGateway::success(rows(31, 2, 100)), true}});
    shownByName<QToolButton>(&screen, "ofPage2")->click();
    ASSERT_TRUE(waitUntil([&] { return screen.state().notifier().list().isLoading; }));
    // While the page loads, no row may look highlighted, though the screen still remembers the
    // index.
    for (OFMobileOrderRow* row : shownRows()) {
        EXPECT_FALSE(row->isHighlighted());
    }
    gateway->release();
    ASSERT_TRUE(settled(screen));
    EXPECT_EQ(screen.hoveredIndex(), 1); // kept: the pointer is still over the second row
    ASSERT_EQ(shownRows().size(), 2);
    // The highlight follows the position and not the order: the second row held order 2 before and
    // holds order 32 now.
    EXPECT_TRUE(shownRows()[1]->isHighlighted());
}

TEST_F(FulfilScreens, TheHomeTabListsTheStripsWeekOrDay) {
    OrderFulfillmentResponsive& home = open<OrderFulfillmentResponsive>(ScreenSize::desktop);
    // The strip has to finish first, because its week is part of the list's request.
    ASSERT_TRUE(waitUntil([&] { return !home.calendar()->isShowingProgress(); }));
    ASSERT_TRUE(waitUntil([&] { return callsTo(kWeek).last().jsonText.contains("dateWeekStart"); }));
    // The clock stands at Wednesday 4 March, so the strip's week starts on Monday 2 March. The
    // fragment also fixes the order of the keys around the date.
    EXPECT_TRUE(callsTo(kWeek).last().jsonText.contains(R"("orderStatusFilter":[0,1,2,3,4,5,6,7,8],"dateWeekStart":"2026-03-02","sortField")"));
    ASSERT_TRUE(settled(home));
    // One request when the tab opens: the strip's week is in it.
    EXPECT_EQ(callsTo(kWeek).size(), 1);
    EXPECT_EQ(home.listLabel(), "Showing list for 2026 (Week #10)");
    EXPECT_EQ(findByName<QLabel>(&home, "ofListLabel")->text(), "Showing list for 2026 (Week #10)");

    // The cards start with Monday, so index 2 is Wednesday 4 March. The request then names a day,
    // and the label changes from the week to that day.
    QTest::mouseClick(home.calendar()->cards()[2], Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return callsTo(kWeek).last().jsonText.contains(R"("selectedDate":"2026-03-04")"); }));
    EXPECT_EQ(home.listLabel(), "Showing list for Wed, Mar 4");

    // The ISO week-numbering year names week 53.
    ASSERT_TRUE(settled(home));
    home.calendar()->cards()[0]->setFocus();
    ProviderContainer::instance().read(widgetPWeekSummaryCalendarProvider);
    runTask(ProviderContainer::instance().read(widgetPWeekSummaryCalendarProvider).today());
    // 30 December 2026 falls in the week from 28 December to 3 January. Its Thursday is still in
    // 2026, so ISO counts it as week 53 of 2026 and not as week 1 of the next year.
    clock->set(DateTime::fromParts(2026, 12, 30, 10));
    // Moving the clock changes nothing by itself; the strip has to be asked for today again.
    runTask(ProviderContainer::instance().read(widgetPWeekSummaryCalendarProvider).today());
    ASSERT_TRUE(settled(home));
    runTask(ProviderContainer::instance().read(widgetPWeekSummaryCalendarProvider).updateDateSelected(clock->now()));
    EXPECT_EQ(home.listLabel(), "Showing list for 2026 (Week #53)");
}

// Covers the row number on a later page, customer text that looks like markup, and two taps that
// must not open an order.
TEST_F(FulfilScreens, RowsNumberThePageAndOpenOnlyTheirOrder) {
    root->resize(700, 900);
    gateway->queue(kAll, {ScriptedGateway::success(rows(1, 2, 100, "<b>x</b>"))});
    OFOrderListScreen& screen = open<OFOrderListScreen>();
    // Page 4 starts at 3 × 30 + 1 = 91, so its second row has to be numbered 92 and not 2.
    gateway->queue(kAll, {ScriptedGateway::success(rows(91, 2, 100, "<b>x</b>"))});
    ASSERT_EQ(screen.state().notifier().list().totalCount, 100) << screen.state().notifier().list().error.value_or("").toStdString();
    shownByName<QToolButton>(&screen, "ofPage4")->click();
    ASSERT_TRUE(waitUntil([&] { return screen.state().notifier().list().page == 4 && !screen.state().notifier().list().isLoading; }));
    QList<OFMobileOrderRow*> shown = screen.findChildren<OFMobileOrderRow*>();
    // The rows of page 1 may still exist as hidden widgets and would make the count wrong.
    shown.removeIf([](OFMobileOrderRow* row) { return dropped(row); });
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(findByName<QLabel>(shown[1], "ofRowNumber")->text(), "92");
    EXPECT_EQ(findByName<QLabel>(shown[1], "ofCellName")->text(), "<b>x</b>");
    // With plain text the tags in a customer name appear as typed and are not interpreted as
    // formatting.
    EXPECT_EQ(findByName<QLabel>(shown[1], "ofCellName")->textFormat(), Qt::PlainText);

    QSignalSpy toasts(&root->snackBarHost(), &SnackBarHost::snackBarShown);
    const QString byId = RukStoresService::kOrderByIdProcedure;
    // The backend's own words are not passed on here; the toast shows the view's general message.
    gateway->queue(byId, {ScriptedGateway::failure("Order is locked")});
    QTest::mouseClick(shown[1], Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !toasts.isEmpty(); }));
    EXPECT_EQ(toasts.first().first().toString(), RukOrderView::kUnexpectedMessage);
    // The row asks for the order it shows, ID 92.
    EXPECT_EQ(callsTo(byId).last().jsonText, R"({"ID":92})");
    // Only the list page itself is on the navigator, so nothing was opened.
    EXPECT_EQ(root->navigator().pageNames().size(), 1);

    // A reply that holds another order opens nothing either.
    gateway->queue(byId, {ScriptedGateway::success(R"([{"ID":7}])")});
    // The order view also reads the session list, so that gets a valid reply and the wrong ID is
    // the only thing that can stop the page from opening.
    gateway->queue(OrderFulfillmentService::kSessionListProcedure, {ScriptedGateway::success("[]")});
    QTest::mouseClick(shown[1], Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return toasts.size() == 2; }));
    EXPECT_EQ(toasts.last().first().toString(), "Order not found.");
    EXPECT_EQ(root->navigator().pageNames().size(), 1);
}

// A visible subtitle with text in it would appear as a second entry, so a list of one proves that
// the screen is named once.
TEST_F(FulfilScreens, EachListScreenShowsOneTitle) {
    const auto titles = [](const QWidget& screen) {
        QStringList shown;
        for (const char* name : {"appBarTitle", "appBarSubtitle"}) {
            auto* label = findByName<QLabel>(&screen, name);
            if (label && label->isVisible() && !label->text().isEmpty()) {
                shown << label->text();
            }
        }
        return shown;
    };
    // Each screen is pushed over the one before and read as soon as it is open, while it is the
    // visible page.
    EXPECT_EQ(titles(open<OFOrderListScreen>()), QStringList{"All Orders"});
    EXPECT_EQ(titles(open<OFMyTasksScreen>()), QStringList{"My Tasks"});
    EXPECT_EQ(titles(open<OrderFulfillmentResponsive>(ScreenSize::desktop)),
              QStringList{"Order Fulfillment"});
}

// The total travels inside the rows, so an empty reply brings none. The list must then fall back
// to 0 and not keep the 45 of the result before.
TEST_F(FulfilScreens, ASearchWithoutMatchesShowsNoCountOfTheEarlierResult) {
    using std::chrono::milliseconds;
    DrivenClock timers; // the search pause waits on it
    // The same steps run for each of the three screens, which differ only in their procedure and
    // in the text for an empty list.
    const auto check = [&](OFListScreen& screen, const QString& procedure, const QString& emptyText) {
        // Thirty rows of 45 fill one page and leave a second, so both a range text and a page
        // button exist before the search.
        gateway->queue(procedure, {ScriptedGateway::success(rows(1, 30, 45))});
        runTask(screen.state().notifier().loadPage(1));
        ASSERT_TRUE(waitUntil([&] { return shownByName<QLabel>(&screen, "ofPaginationRange") != nullptr; }));
        EXPECT_EQ(shownByName<QLabel>(&screen, "ofPaginationRange")->text(), "Showing 1–30 of 45 orders");
        EXPECT_NE(shownByName<QToolButton>(&screen, "ofPage2"), nullptr);

        const qsizetype before = callsTo(procedure).size();
        gateway->queue(procedure, {ScriptedGateway::success("[]")});
        QTest::keyClicks(findByName<QLineEdit>(&screen, "filterSearchField"), "zzz");
        // Stops 1 ms short of the 400 ms pause to show that the search has not gone out yet.
        timers.advance(milliseconds(399));
        QCoreApplication::processEvents();
        EXPECT_EQ(callsTo(procedure).size(), before);
        timers.advance(milliseconds(1));
        ASSERT_TRUE(waitUntil([&] { return callsTo(procedure).size() > before; }));
        ASSERT_TRUE(settled(screen));
        ASSERT_TRUE(waitUntil([&] { return shownByName<QLabel>(&screen, "ofEmptyText") != nullptr; }));
        EXPECT_EQ(shownByName<QLabel>(&screen, "ofEmptyText")->text(), emptyText);
        EXPECT_TRUE(shownByName<QLabel>(&screen, "ofEmptyText")->isVisible());
        EXPECT_EQ(screen.state().notifier().list().totalCount, 0);
        // Null here means that no current widget has the name; an old footer awaiting deletion
        // does not count.
        EXPECT_EQ(shownByName<QLabel>(&screen, "ofPaginationRange"), nullptr);
        for (const char* page : {"ofPage1", "ofPage2", "ofPagePrevious", "ofPageNext"}) {
            EXPECT_EQ(shownByName<QToolButton>(&screen, page), nullptr) << page;
        }
    };
    {
        SCOPED_TRACE("List");
        check(open<OFOrderListScreen>(), kAll, "No Orders Found");
    }
    {
        SCOPED_TRACE("My Tasks");
        check(open<OFMyTasksScreen>(), OrderFulfillmentService::kMyTasksProcedure, "No Tasks Assigned");
    }
    {
        SCOPED_TRACE("Home, an empty week");
        OrderFulfillmentResponsive& home = open<OrderFulfillmentResponsive>(ScreenSize::desktop);
        // The home tab's own first request must be over before a reply is queued, or that request
        // could take the reply meant for the check.
        ASSERT_TRUE(waitUntil([&] { return !home.calendar()->isShowingProgress(); }));
        ASSERT_TRUE(waitUntil([&] { return callsTo(kWeek).last().jsonText.contains("dateWeekStart"); }));
        ASSERT_TRUE(settled(home));
        check(home, kWeek, "No Orders Found");
    }
}

// A read that fails after a good one shows its failure alone: no count and no pages of the rows
// before, whether a search or a page button asked for it and however it failed.
TEST_F(FulfilScreens, AFailedReadAfterAGoodOneShowsNoCountOfTheEarlierResult) {
    DrivenClock timers; // the search pause waits on it
    // Empties the field, types the text and lets the whole pause pass, so the request is due when
    // this returns. A caller therefore queues its reply beforehand.
    const auto search = [&](OFListScreen& screen, const QString& text) {
        auto* field = findByName<QLineEdit>(&screen, "filterSearchField");
        field->clear();
        QTest::keyClicks(field, text);
        timers.advance(std::chrono::milliseconds(OFTabScreenState::kSearchDelayMs));
    };
    // The list screens rebuild their footer, so pending events are handled first and only widgets
    // of the current build are looked for.
    const auto footerGone = [](OFListScreen& screen) {
        QCoreApplication::processEvents();
        EXPECT_EQ(shownByName<QLabel>(&screen, "ofPaginationRange"), nullptr);
        for (const char* page : {"ofPage1", "ofPage2", "ofPagePrevious", "ofPageNext"}) {
            EXPECT_EQ(shownByName<QToolButton>(&screen, page), nullptr) << page;
        }
    };
    const auto check = [&](OFListScreen& screen, const QString& procedure) {
        // Two ways to fail: a refusal that carries a message, and a successful reply whose JSON is
        // an object where a list of orders is expected. The second has no message from the backend
        // to show.
        const struct {
            const char* how;
            ApiResult failure;
            QString words;
        } failures[] = {
            {"refused", ScriptedGateway::failure("Database offline"), "Database offline"},
            {"unreadable", ScriptedGateway::success(R"({"rows":3})"), ""},
        };
        for (const auto& failure : failures) {
            SCOPED_TRACE(failure.how);
            // A search after three orders on one page.
            gateway->queue(procedure, {ScriptedGateway::success(rows(1, 3, 3))});
            search(screen, "R");
            ASSERT_TRUE(settled(screen));
            ASSERT_TRUE(
                waitUntil([&] { return shownByName<QLabel>(&screen, "ofPaginationRange") != nullptr; }));
            EXPECT_EQ(shownByName<QLabel>(&screen, "ofPaginationRange")->text(), "Showing 1–3 of 3 orders");
            ASSERT_NE(shownByName<QToolButton>(&screen, "ofPage1"), nullptr);
            gateway->queue(procedure, {failure.failure});
            search(screen, "R-");
            ASSERT_TRUE(settled(screen));
            // The flag alone is not enough; the error view must really be on screen.
            ASSERT_TRUE(waitUntil([&] { return screen.isErrorShown() && screen.errorView()->isVisible(); }));
            EXPECT_TRUE(callsTo(procedure).last().jsonText.contains(R"("SearchKey":"R-")"));
            // The sentence is the same for both failures, and only the backend's message beneath
            // it differs.
            EXPECT_EQ(screen.errorView()->sentence(), "Failed to load orders");
            EXPECT_EQ(screen.errorView()->backEndMessage(), failure.words);
            footerGone(screen);

            // Page 2 of two pages.
            gateway->queue(procedure, {ScriptedGateway::success(rows(1, 30, 45))});
            screen.errorView()->retryButton()->click();
            ASSERT_TRUE(waitUntil([&] { return shownByName<QToolButton>(&screen, "ofPage2") != nullptr; }));
            EXPECT_FALSE(screen.isErrorShown());
            EXPECT_EQ(shownByName<QLabel>(&screen, "ofPaginationRange")->text(), "Showing 1–30 of 45 orders");
            gateway->queue(procedure, {failure.failure});
            shownByName<QToolButton>(&screen, "ofPage2")->click();
            // Waits for the request for page 2 itself, because the list would count as settled if
            // it were asked before the load began.
            ASSERT_TRUE(
                waitUntil([&] { return callsTo(procedure).last().jsonText.contains(R"("paging_page":2)"); }));
            ASSERT_TRUE(settled(screen));
            ASSERT_TRUE(waitUntil([&] { return screen.isErrorShown() && screen.errorView()->isVisible(); }));
            footerGone(screen);
        }
    };
    {
        SCOPED_TRACE("List");
        check(open<OFOrderListScreen>(), kAll);
    }
    {
        SCOPED_TRACE("My Tasks");
        check(open<OFMyTasksScreen>(), OrderFulfillmentService::kMyTasksProcedure);
    }
    {
        SCOPED_TRACE("Home");
        OrderFulfillmentResponsive& home = open<OrderFulfillmentResponsive>(ScreenSize::desktop);
        // As before, the strip and the first request must be finished, so that the queued replies
        // go to the searches.
        ASSERT_TRUE(waitUntil([&] { return !home.calendar()->isShowingProgress(); }));
        ASSERT_TRUE(waitUntil([&] { return callsTo(kWeek).last().jsonText.contains("dateWeekStart"); }));
        ASSERT_TRUE(settled(home));
        check(home, kWeek);
    }
}

// A failed fetch is not remembered as an empty list: the second opening asks again. After that
// succeeds, the third opening uses the kept list.
TEST_F(FulfilScreens, AFailedUserListIsAskedForAgainAtTheNextOpening) {
    OFOrderListScreen& screen = open<OFOrderListScreen>();
    // The replies are used in the order they are queued, so the first opening fails and the second
    // succeeds.
    gateway->queue(kUsers, {ScriptedGateway::failure("users down")});
    gateway->queue(kUsers, {ScriptedGateway::success(
                                R"([{"ID":102,"EmployeeID":"102","FirstName":"Jordan","LastName":"Reyes","CreatedDate":"2026-01-05T08:00:00","CreatedBy":"1","IsEnabled":true,"ProfileCode":"P"}])")});
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        findByName<QToolButton>(&screen, "filtersButton")->click();
        ASSERT_TRUE(waitUntil([&] { return root->dialogHost().topPopup() != nullptr; }));
        // One request per opening so far: 1 after the first and 2 after the second.
        EXPECT_EQ(callsTo(kUsers).size(), opening);
        root->dialogHost().topPopup()->dismissByScrim();
        ASSERT_TRUE(waitUntil([&] { return root->dialogHost().topPopup() == nullptr; }));
    }
    // Once a list came in, it is kept for the screen.
    findByName<QToolButton>(&screen, "filtersButton")->click();
    ASSERT_TRUE(waitUntil([&] { return root->dialogHost().topPopup() != nullptr; }));
    // Still 2, so the third opening asked for nothing.
    EXPECT_EQ(callsTo(kUsers).size(), 2);
    root->dialogHost().topPopup()->dismissByScrim();
    ASSERT_TRUE(waitUntil([&] { return root->dialogHost().topPopup() == nullptr; }));
}

// Needs neither window nor gateway, so it runs without the fixture on a bar of its own.
TEST(FulfilScreensTabBar, MeasuresByWidthAndTapsOpenOtherTabs) {
    QList<OFTab> taps;
    std::unique_ptr<ConvexTabBar> bar(makeOFTabBar(OFTab::myTasks, [&](OFTab tab) { taps << tab; }));
    EXPECT_EQ(bar->activeIndex(), 1);
    EXPECT_EQ(bar->label(2), "List");
    bar->show(); // a hidden widget is told of its new size only when shown
    // Both sides of the 700 breakpoint. The widget is taller than the bar it draws: 42 + 15 = 57
    // below the breakpoint and 50 + 25 = 75 from it on.
    for (const auto& [width, small, height] : {std::tuple{699, true, 42}, std::tuple{700, false, 50}}) {
        SCOPED_TRACE(width);
        bar->resize(width, bar->height());
        EXPECT_EQ(bar->barStyle().barHeight, height);
        EXPECT_EQ(bar->barStyle().activeIconSize, small ? 24 : 40);
        EXPECT_EQ(bar->height(), height + (small ? 15 : 25));
    }
    // My Tasks is already the active tab, so tapping it reports nothing and only the tap on Home
    // is recorded.
    QTest::mouseClick(bar.get(), Qt::LeftButton, {}, bar->tabRect(1).center());
    QTest::mouseClick(bar.get(), Qt::LeftButton, {}, bar->tabRect(0).center());
    EXPECT_EQ(taps, QList<OFTab>{OFTab::home});
    EXPECT_EQ(OFListScreen::descriptorOf(OFTab::home).kind(), "OrderFulfillment");
}

// The module page across a layout switch: a search typed within the pause is still in the field and
// is sent once; a filter sheet open during the switch still applies its choice to the list.
TEST_F(FulfilScreens, TheHomeTabKeepsItsSearchAndSheetAcrossALayoutSwitch) {
    auto* page = new OrderFulfillment;
    root->navigator().push(page, "fulfil", PageTransition::none());
    // A layout switch replaces the content widget, so it is read from the builder each time and
    // not kept.
    const auto home = [&] { return qobject_cast<OrderFulfillmentResponsive*>(page->builder()->content()); };
    ASSERT_TRUE(waitUntil([&] { return home() && home()->isVisible() && !callsTo(kWeek).isEmpty(); }));
    ASSERT_TRUE(settled(*home()));
    ASSERT_TRUE(waitUntil([&] { return !home()->calendar()->isShowingProgress(); }));
    // Checked again after the strip has finished, because the strip's week can lead to another
    // load of the list.
    ASSERT_TRUE(settled(*home()));
    const qsizetype before = callsTo(kWeek).size();

    DrivenClock timers; // the search pause waits on it
    QTest::keyClicks(findByName<QLineEdit>(home(), "filterSearchField"), "R-7");
    ASSERT_TRUE(page->state()->isSearchPending());
    // The pause is split around the switch: 200 ms before it and 199 + 1 ms after it, which makes
    // the same 400 ms in total.
    timers.advance(std::chrono::milliseconds(200));
    // Kept only to recognise that the content has changed. It must not be dereferenced after the
    // resize, since the old layout may be gone by then.
    OrderFulfillmentResponsive* wide = home();
    root->resize(1000, 900);
    ASSERT_TRUE(waitUntil([&] { return home() != wide && home()->isVisible(); }));
    EXPECT_EQ(shownByName<QLineEdit>(home(), "filterSearchField")->text(), "R-7");
    // The switch neither restarts nor drops the pause.
    timers.advance(std::chrono::milliseconds(199));
    // At 399 ms nothing may have been sent; a request here would mean that the switch had cut the
    // pause short.
    QCoreApplication::processEvents();
    EXPECT_EQ(callsTo(kWeek).size(), before);
    EXPECT_TRUE(page->state()->isSearchPending());
    timers.advance(std::chrono::milliseconds(1));
    ASSERT_TRUE(waitUntil([&] { return callsTo(kWeek).size() > before; }));
    ASSERT_TRUE(settled(*home()));
    // Exactly one request, so the old and the new layout do not both send the search.
    ASSERT_EQ(callsTo(kWeek).size(), before + 1);
    EXPECT_TRUE(callsTo(kWeek).last().jsonText.contains(R"("SearchKey":"R-7")"));

    findByName<QToolButton>(home(), "filtersButton")->click();
    ASSERT_TRUE(waitUntil([&] { return shownByName<QPushButton>(root.get(), "ofShip2") != nullptr; }));
    shownByName<QPushButton>(root.get(), "ofShip2")->click();
    QCoreApplication::processEvents();
    // The sheet was opened over the 1000 wide layout, and this puts the desktop layout underneath
    // it.
    root->resize(1400, 900);
    ASSERT_TRUE(waitUntil([&] { return page->builder()->screenSize() == ScreenSize::desktop; }));
    ASSERT_NE(root->dialogHost().topPopup(), nullptr); // the sheet stays open over the new layout
    shownByName<QPushButton>(root.get(), "filterSheetApply")->click();
    ASSERT_TRUE(waitUntil([&] { return callsTo(kWeek).size() == before + 2; }));
    ASSERT_TRUE(settled(*home()));
    // The filters live in the page's state and not in a layout, which is why Apply still reaches
    // the list after the widget that opened the sheet has been replaced.
    EXPECT_EQ(page->state()->filters.shipMethodFilter, 2);
    EXPECT_TRUE(home()->chipLabels().first().startsWith("Truck: "));
}

// At their top, before anything is scrolled, the list screens show at least four whole rows of a
// page of 30 at 1280×720 and two at 420×720 as the app frames them: opened from the tab bar in the
// home shell, under its bar and beside its side drawer, the home tab with its week strip above them.
TEST_F(FulfilScreens, TheListScreensShowFourWholeRowsAtTheirTop) {
    // The theme is applied to the whole application, so the font is saved here and put back at the
    // end together with the style sheet and palette.
    const QFont appFont = qApp->font();
    applyTheme(*qApp, ThemeState{}); // the client's fonts and paddings
    struct Size {
        int width;
        int height;
        int rows;
    };
    // Comes after the theme, so the shell is built and measured with the app's fonts and paddings.
    openShell();
    for (const OFTab tab : {OFTab::home, OFTab::myTasks, OFTab::list}) {
        for (const Size& size : {Size{1280, 720, 4}, Size{420, 720, 2}}) {
            const PageDescriptor page = OFListScreen::descriptorOf(tab);
            SCOPED_TRACE(QStringLiteral("%1 at %2×%3")
                             .arg(page.kind())
                             .arg(size.width)
                             .arg(size.height)
                             .toStdString());
            // A screen may ask for its list more than once while it opens, so several equal
            // replies are queued for each procedure. A total of 30 makes the list exactly one full
            // page.
            for (const QString& procedure : {kWeek, kAll, OrderFulfillmentService::kMyTasksProcedure}) {
                for (int i = 0; i < 4; ++i) {
                    gateway->queue(procedure, {ScriptedGateway::success(rows(1, 30, 30))});
                }
            }
            // The size is settled before the page is opened, so the screen is built for the size
            // under test and does not have to switch.
            root->resize(size.width, size.height);
            ASSERT_TRUE(waitUntil([&] { return root->size() == QSize(size.width, size.height); }));
            // The move runs as a spawned task and may still be going on here, so the page is
            // looked up and checked before it is used.
            spawn(selectedAppDrawerMenu().moveToWidget(page));
            OFListScreen* shown = shownPage<OFListScreen>(*root);
            ASSERT_NE(shown, nullptr);
            ASSERT_EQ(shown->tab(), tab);
            if (auto* home = qobject_cast<OrderFulfillmentResponsive*>(shown)) {
                ASSERT_TRUE(waitUntil([&] { return !home->calendar()->isShowingProgress(); }));
            }
            // Thirty items show that a scripted reply has arrived, and not merely that nothing is
            // loading.
            ASSERT_TRUE(waitUntil([&] {
                return !shown->state().notifier().list().isLoading && shown->state().notifier().list().items.size() == 30;
            }));
            auto* scroll = shownByName<QScrollArea>(shown, "ofOrderList");
            ASSERT_NE(scroll, nullptr);
            QList<QWidget*> orderRows;
            // Until they are laid out, the rows share the same position; a last row below the
            // first shows that the layout has run.
            ASSERT_TRUE(waitUntil([&] {
                QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
                orderRows = shownFulfillmentRows(shown);
                return orderRows.size() == 30 && orderRows.back()->y() > orderRows.front()->y();
            }));
            // The promise is about the list before anyone scrolls, so the position must still be
            // 0.
            ASSERT_EQ(scroll->verticalScrollBar()->value(), 0);
            saveGrabIfAsked(root.get(), QStringLiteral("fulfil_%1_%2.png").arg(page.kind()).arg(size.width));
            EXPECT_GE(wholeRowsIn(scroll->viewport(), orderRows), size.rows);
        }
    }
    // Returns the shared application to its plain look, so later tests do not measure with this
    // theme.
    qApp->setStyleSheet(QString());
    qApp->setPalette(QPalette());
    qApp->setFont(appFont);
}

// At 1280×720 the week strip and controls scroll away with the rows: once they have, a page of 30
// shows at least 6 rows whole below the pinned heading row.
TEST_F(FulfilScreens, TheHomeTabShowsAtLeastSixRowsAt1280By720) {
    for (int i = 0; i < 4; ++i) {
        // Several equal replies, because the strip can make the tab ask again while it opens.
        gateway->queue(kWeek, {ScriptedGateway::success(rows(1, 30, 30))});
    }
    root->resize(1280, 720);
    ASSERT_TRUE(waitUntil([&] { return root->size() == QSize(1280, 720); }));
    auto* page = new OrderFulfillment;
    root->navigator().push(page, "fulfil", PageTransition::none());
    const auto home = [&] { return qobject_cast<OrderFulfillmentResponsive*>(page->builder()->content()); };
    ASSERT_TRUE(waitUntil([&] { return home() && home()->isVisible() && !callsTo(kWeek).isEmpty(); }));
    ASSERT_TRUE(waitUntil([&] { return !home()->calendar()->isShowingProgress(); }));
    ASSERT_TRUE(waitUntil([&] {
        return !home()->state().notifier().list().isLoading && home()->state().notifier().list().items.size() == 30;
    }));
    auto* scroll = shownByName<QScrollArea>(home(), "ofOrderList");
    ASSERT_NE(scroll, nullptr);
    const auto orderRows = [&] { return shownFulfillmentRows(home()); };
    // Laid out: the 30 rows stand one under the other.
    ASSERT_TRUE(waitUntil([&] {
        // The last row has to lie at least 29 row heights below the first, which rules out rows
        // that still overlap in a half-finished layout.
        const QList<QWidget*> rows = orderRows();
        return rows.size() == 30 && rows.back()->y() >= rows.front()->y() + 29 * rows.front()->height();
    }));
    const int heading = OFSliverHeaderDelegate::extent();
    // Scrolls until the first row touches the pinned heading from below. If the row lay at 400 and
    // the heading were 40 high, the position would be 360.
    scroll->verticalScrollBar()->setValue(orderRows().front()->y() - heading);
    ASSERT_TRUE(waitUntil([&] { return orderRows().front()->mapTo(scroll->viewport(), QPoint()).y() == heading; }));
    // Takes the strip hidden behind the heading off the visible area, so a row under it does not
    // count as shown.
    const QRect below = scroll->viewport()->rect().adjusted(0, heading, 0, 0);
    int whole = 0;
    for (QWidget* row : orderRows()) {
        // Only a row that fits completely is counted; one cut off at the bottom edge adds nothing.
        whole += below.contains(QRect(row->mapTo(scroll->viewport(), QPoint()), row->size())) ? 1 : 0;
    }
    EXPECT_GE(whole, 6);
}

// The home tab shows the table or the cards, and as many whole rows, by the window's size alone:
// each walk of widths ends as a window opened at its last size does, with four whole rows of the
// table at 1280×720.
TEST_F(FulfilScreens, TheHomeTabShowsTheSameAtTheSameSizeWhateverTheResizes) {
    const QFont appFont = qApp->font();
    applyTheme(*qApp, ThemeState{});
    openShell();
    // What has to match between two windows of equal size: whether the rows are those of the
    // table, and how many fit whole.
    struct Shown {
        bool table = false;
        int wholeRows = 0;
    };
    // Opens the home tab at the walk's first width, resizes through the others (720 high) and
    // reads what the list shows at its top.
    const auto walk = [&](const QList<int>& widths, Shown& out) {
        // A walk can rebuild the tab and load again at its size changes, so more replies are
        // queued than for a single opening.
        for (int i = 0; i < 8; ++i) {
            gateway->queue(kWeek, {ScriptedGateway::success(rows(1, 30, 30))});
        }
        root->resize(widths.front(), 720);
        ASSERT_TRUE(waitUntil([&] { return root->width() == widths.front(); }));
        spawn(selectedAppDrawerMenu().moveToWidget(OFListScreen::descriptorOf(OFTab::home)));
        OFListScreen* shown = shownPage<OFListScreen>(*root);
        ASSERT_NE(shown, nullptr);
        ASSERT_TRUE(waitUntil([&] {
            return !shown->state().notifier().list().isLoading &&
                   shown->state().notifier().list().items.size() == 30;
        }));
        // Starts with the width the window already has, which changes nothing, so a walk of one
        // width serves as the freshly opened window.
        for (const int width : widths) {
            root->resize(width, 720);
            ASSERT_TRUE(waitUntil([&] {
                QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
                return root->width() == width;
            }));
        }
        // The page builds the tab again when the window's size class changes.
        ASSERT_TRUE(waitUntil([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            // The tab may have been replaced during the walk, so the pointer from before the
            // resizes is fetched again before it is used.
            shown = shownPage<OFListScreen>(*root);
            return shown && shown->isVisible() && !shown->state().notifier().list().isLoading &&
                   shown->state().notifier().list().items.size() == 30;
        }));
        auto* scroll = shownByName<QScrollArea>(shown, "ofOrderList");
        ASSERT_NE(scroll, nullptr);
        QList<QWidget*> orderRows;
        ASSERT_TRUE(waitUntil([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            orderRows = shownFulfillmentRows(shown);
            return orderRows.size() == 30 && orderRows.back()->y() > orderRows.front()->y();
        }));
        // Both measurements are taken from the top, whatever position the resizes left behind.
        scroll->verticalScrollBar()->setValue(0);
        // One mobile row is enough to make this false. The wait above guarantees 30 rows, so the
        // test is not passed by an empty list.
        out.table = std::all_of(orderRows.begin(), orderRows.end(), [](QWidget* row) {
            return qobject_cast<OFDesktopOrderRow*>(row) != nullptr;
        });
        out.wholeRows = wholeRowsIn(scroll->viewport(), orderRows);
        saveGrabIfAsked(root.get(), QStringLiteral("fulfil_home_walk_%1.png").arg(widths.back()));
    };
    for (const int last : {1280, 1600}) {
        Shown fresh;
        // The window opened directly at the last width sets the values that the longer walks must
        // reproduce.
        walk({last}, fresh);
        // Only 1280 has fixed expectations; 1600 is merely compared with its own fresh window.
        if (last == 1280) {
            EXPECT_TRUE(fresh.table);
            EXPECT_GE(fresh.wholeRows, 4);
        }
        for (const QList<int>& widths : {QList<int>{420, 1600}, QList<int>{1600, 1280},
                                         QList<int>{600, 800, 1280}, QList<int>{1280, 1600, 1280}}) {
            // Each walk is compared with the window that opened at its own last width: one walk
            // ends at 1600 and three end at 1280.
            if (widths.back() != last) {
                continue;
            }
            SCOPED_TRACE(testing::PrintToString(widths));
            Shown after;
            walk(widths, after);
            // Growing from the cards, shrinking from a wider table, and leaving a size and coming
            // back must all end in the same picture.
            EXPECT_EQ(after.table, fresh.table);
            EXPECT_EQ(after.wholeRows, fresh.wholeRows);
        }
    }
    qApp->setStyleSheet(QString());
    qApp->setPalette(QPalette());
    qApp->setFont(appFont);
}

} // namespace
} // namespace qv::test
