/*
 * Tests the state and layout behind the order tabs: navigation sizes by width, a pinned header's
 * shadow, the filters and searches a tab starts with, and the module page across screen sizes. A
 * scripted gateway records the procedures called and can hold a reply back, while the providers
 * are process-wide and are therefore reset around the tests. Loads and layout switches happen
 * through the event loop, so the tests wait for conditions or process events before judging. The
 * search test moves a driven clock instead.
 */
#include "core/state/provider_container.h"
#include "features/home/pages/page_kinds.h"
#include "features/order_fulfillment/presentation/of_tab_screen_state.h"
#include "features/order_fulfillment/presentation/order_fulfillment.h"
#include "features/order_fulfillment/presentation/order_fulfillment_pages.h"
#include "features/order_fulfillment/presentation/order_fulfillment_responsive.h"
#include "features/order_fulfillment/providers/of_my_tasks.h"
#include "features/order_fulfillment/providers/of_order_list.h"
#include "features/order_fulfillment/providers/widget_p_week_summary_list.h"
#include "features/order_fulfillment/widgets/of_nav_style.h"
#include "features/order_fulfillment/widgets/of_sliver_header_delegate.h"
#include "features/order_fulfillment/widgets/widget_week_summary_calendar.h"
#include "features/orders/data/order_fulfillment_service.h"
#include "support/driven_clock.h"
#include "support/run_task.h"
#include "support/scripted_gateway.h"
#include "widgets/layout/responsive_builder.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

TEST(FulfilListTabs, NavStyleBySize) {
    struct Case {
        int width;
        int activeIcon, margin;
        std::optional<int> icon, label;
    };
    // The two widths sit on either side of the switch at 700. From there on the style has no icon
    // or label size of its own, which the empty optionals stand for.
    for (const Case& c : QList<Case>{{699, 24, 3, 18, 10}, {700, 40, 5, std::nullopt, std::nullopt}}) {
        SCOPED_TRACE(c.width);
        const OFNavStyle style = OFNavStyle::forWidth(c.width);
        EXPECT_EQ(style.activeIconSize(), c.activeIcon);
        EXPECT_EQ(style.activeIconMargin(), c.margin);
        EXPECT_EQ(style.iconSize(), c.icon);
        EXPECT_EQ(style.labelPixelSize(), c.label);
        EXPECT_EQ(style.labelColor(), QColor(Qt::white));
    }
}

TEST(FulfilListTabs, PinnedHeaderShadowsOnlyOverScrolledRows) {
    QScrollArea list;
    auto* rows = new QLabel("rows");
    // Far taller than the 300 of the viewport, so there is room to scroll by 120.
    rows->setFixedSize(400, 3000);
    list.setWidget(rows);
    list.resize(400, 300);
    auto* heading = new QLabel("Reference #");
    OFSliverHeaderDelegate header(heading);
    header.follow(&list);
    EXPECT_GE(header.height(), QFontMetrics(heading->font()).height());
    EXPECT_EQ(header.elevation(), 0);

    list.verticalScrollBar()->setValue(120);
    EXPECT_TRUE(header.overlapsContent());
    // The overlap is known at once, but the elevation gets there gradually and has to be waited
    // for, on the way up and on the way down.
    EXPECT_TRUE(waitUntil([&] { return header.elevation() == OFSliverHeaderDelegate::kElevation; }));
    list.verticalScrollBar()->setValue(0);
    EXPECT_TRUE(waitUntil([&] { return header.elevation() == 0; }));

    EXPECT_FALSE(header.setChild(heading)); // the same child: nothing to redraw
    EXPECT_TRUE(header.setChild(new QLabel("Name")));
}

class FulfilListTabState : public testing::Test {
protected:
    void SetUp() override {
        // The gateway is installed before the providers are reset, so whatever they build next
        // finds the scripted one.
        ApiGateway::setInstance(gateway);
        for (const ProviderBase* p : providers()) {
            ProviderContainer::instance().invalidate(*p);
        }
    }
    void TearDown() override {
        // Reset while the gateway is still in place, so no provider state from this test is left
        // when it is removed.
        for (const ProviderBase* p : providers()) {
            ProviderContainer::instance().invalidate(*p);
        }
        ApiGateway::setInstance(nullptr);
    }
    // The calendar provider is not in this list, so the test that uses it resets it by itself.
    static QList<const ProviderBase*> providers() {
        return {&widgetPWeekSummaryListProvider, &ofMyTasksProvider, &ofOrderListProvider};
    }
    static ProviderContainer& container() { return ProviderContainer::instance(); }
    std::shared_ptr<ScriptedGateway> gateway = std::make_shared<ScriptedGateway>();
};

TEST_F(FulfilListTabState, AStateStartsFromItsListAndLoadsAfterTheFirstFrame) {
    runTask(container().read(ofOrderListProvider)
                .applyFilters("R-77", FulfillmentListNotifier::allStatuses(), std::nullopt, QString("102"), 2,
                              "createdDate", "DESC"));
    // Calls made while the filters were being prepared are dropped, so the counts below belong to
    // the tab state alone.
    gateway->calls.clear();

    QWidget host;
    QLineEdit field(&host);
    OFTabScreenState list(OFTab::list, &host);
    // Constructing the state does not read the list yet; `start` is what copies the provider's
    // filters over the initial draft.
    EXPECT_EQ(list.filters, OFFilterDraft::initial());
    // The field has to be handed over before `start`, which writes the provider's search text into
    // it.
    list.setHandles(&field, nullptr);
    list.start();
    EXPECT_EQ(list.filters.priorityFilter, 2);
    EXPECT_EQ(list.filters.assignedToFilter, QString("102"));
    EXPECT_EQ(field.text(), "R-77");
    EXPECT_TRUE(gateway->calls.isEmpty()); // not before the first frame
    ASSERT_TRUE(waitUntil([&] { return !gateway->calls.isEmpty(); }));
    ASSERT_EQ(gateway->calls.size(), 1);
    EXPECT_EQ(gateway->calls[0].procedure, OrderFulfillmentService::kAllOrdersProcedure);
    EXPECT_TRUE(gateway->calls[0].jsonText.contains(R"("SearchKey":"R-77")"));
    EXPECT_TRUE(gateway->calls[0].jsonText.contains(R"("priorityFilter":2)"));

    runTask(container().read(ofMyTasksProvider)
                .applyFilters("", {4}, 3, std::nullopt, "shipDate", "ASC"));
    // The tasks tab reads a different provider, so none of the list's filters, such as assignee
    // 102, may show up here.
    OFTabScreenState tasks(OFTab::myTasks, &host);
    tasks.start();
    EXPECT_EQ(tasks.filters.orderStatusFilter, QList<qint64>{4});
    EXPECT_EQ(tasks.filters.shipMethodFilter, 3);
    EXPECT_EQ(tasks.filters.assignedToFilter, std::nullopt);
    EXPECT_EQ(tasks.filters.sortField, "shipDate");
    EXPECT_FALSE(tasks.hasAssigneeFilter());

    // The home tab's first page waits for its week strip, which the screen gives it.
    gateway->calls.clear();
    OFTabScreenState home(OFTab::home, &host);
    home.start();
    // Gives a load that was posted the chance to run, so that the missing call below means
    // something.
    QCoreApplication::processEvents();
    EXPECT_FALSE(gateway->procedures().contains(OrderFulfillmentService::kWeekListProcedure));
}

TEST_F(FulfilListTabState, AnEndedStateDropsItsPendingSearch) {
    using std::chrono::milliseconds;
    DrivenClock timers; // the search pauses wait on it
    QWidget host;
    QLineEdit gone(&host), kept(&host);
    gone.setText("gone");
    kept.setText("kept");
    auto leaving = std::make_unique<OFTabScreenState>(OFTab::list, &host);
    leaving->setHandles(&gone, nullptr);
    OFTabScreenState staying(OFTab::list, &host);
    staying.setHandles(&kept, nullptr);
    // The pause before a search is 400 ms. This one would fire at 400, and the other, started at
    // 100, fires at 500.
    leaving->onSearchChanged();
    timers.advance(milliseconds(100));
    staying.onSearchChanged(); // started later: it fires after the other would have
    EXPECT_TRUE(leaving->isSearchPending());
    // Ends the state with its search still pending, 300 ms before it is due.
    leaving.reset();
    timers.advance(milliseconds(300)); // the moment the ended one would have searched
    // Stops at 499, one millisecond short of the remaining search. A call by now could come only
    // from the ended state.
    timers.advance(milliseconds(99));
    QCoreApplication::processEvents();
    EXPECT_TRUE(gateway->calls.isEmpty());
    timers.advance(milliseconds(1));
    ASSERT_TRUE(waitUntil([&] { return !gateway->calls.isEmpty(); }));
    // Exactly one call, carrying "kept", shows that the ended state neither searched nor disturbed
    // the other one.
    ASSERT_EQ(gateway->calls.size(), 1);
    EXPECT_TRUE(gateway->calls[0].jsonText.contains(R"("SearchKey":"kept")"));
}

TEST_F(FulfilListTabState, TheModulePageShowsTheHomeTabForItsWidth) {
    // The page is built from a descriptor alone, so its kind has to be registered beforehand.
    registerOrderFulfillmentPages();
    const std::unique_ptr<QWidget> built = PageKinds::build(OrderFulfillment::descriptor());
    auto* page = qobject_cast<OrderFulfillment*>(built.get());
    ASSERT_NE(page, nullptr);
    struct Case {
        int width;
        ScreenSize size;
    };
    for (const Case& c : QList<Case>{{500, ScreenSize::mobile}, {1400, ScreenSize::desktop}, {1000, ScreenSize::tabletLandscape}}) {
        SCOPED_TRACE(c.width);
        page->resize(c.width, 800);
        page->show();
        ASSERT_TRUE(waitUntil([&] { return page->builder()->screenSize() == c.size; }));
        // Fetched again for each width, because a change of layout can replace the content and
        // leave an older pointer dangling.
        auto* home = qobject_cast<OrderFulfillmentResponsive*>(page->builder()->content());
        ASSERT_NE(home, nullptr);
        EXPECT_EQ(home->screenSize(), c.size);
        EXPECT_EQ(home->calendar()->screenSize(), c.size);
    }
    // Hidden first, with waiting events handled while the page still exists; the unique pointer
    // destroys it on return.
    page->hide();
    QCoreApplication::processEvents();
}

// The new layout's week strip reports its week while it is being made; a switch must survive that
// whether the week's counts are still on their way or already in.
TEST_F(FulfilListTabState, TheHomeTabSurvivesEveryLayoutSwitch) {
    container().invalidate(widgetPWeekSummaryCalendarProvider);
    registerOrderFulfillmentPages();
    // Holding the counts back keeps the calendar waiting for them throughout the first sweep.
    gateway->queue(OrderFulfillmentService::kCalendarCountsProcedure, {.held = true});
    const std::unique_ptr<QWidget> page = PageKinds::build(OrderFulfillment::descriptor());
    auto* home = qobject_cast<OrderFulfillment*>(page.get());
    ASSERT_NE(home, nullptr);
    // The widths go up and down, and 1280 and 1000 come twice, so layouts are left and entered
    // again and not just built once.
    const QList<int> widths{1280, 1600, 1000, 800, 420, 1280, 1000};
    const auto sweep = [&] {
        for (int width : widths) {
            SCOPED_TRACE(width);
            home->resize(width, 720);
            home->show();
            ASSERT_TRUE(waitUntil([&] { return home->builder()->screenSize() == screenSizeOf(QSize(width, 720)); }));
            // Lets work posted by the switch run before the next resize, where a leftover of the
            // old layout would come to light.
            QCoreApplication::processEvents();
        }
    };
    sweep();
    ASSERT_TRUE(waitUntil([&] { return gateway->procedures().contains(OrderFulfillmentService::kCalendarCountsProcedure); }));
    gateway->release();
    // Taken after the sweep, since earlier layouts may be gone; this is the content for the last
    // width, 1000.
    auto* shown = qobject_cast<OrderFulfillmentResponsive*>(home->builder()->content());
    ASSERT_NE(shown, nullptr);
    // Progress ending marks the counts as arrived, so the second sweep runs with them already in.
    ASSERT_TRUE(waitUntil([&] { return !shown->calendar()->isShowingProgress(); }));
    sweep();
    home->hide();
    // Replaced layouts waiting for deletion are destroyed here, ahead of the calendar provider's
    // reset.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    container().invalidate(widgetPWeekSummaryCalendarProvider);
}

} // namespace
} // namespace qv::test
