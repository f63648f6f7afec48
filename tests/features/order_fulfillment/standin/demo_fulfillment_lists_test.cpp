/*
 * Checks the fulfillment order list, the caller's task list and the week strip against the demo
 * orders. The lists are loaded through their tasks, run to the end before the results are read,
 * while the calendar is waited for until its state has a value. Totals are compared between pages
 * and between strip and list, so most expectations follow from the demo data itself.
 */
#include "features/order_fulfillment/providers/of_my_tasks.h"
#include "features/order_fulfillment/providers/of_order_list.h"
#include "features/order_fulfillment/providers/widget_p_week_summary_calendar.h"
#include "features/order_fulfillment/providers/widget_p_week_summary_list.h"
#include "features/orders/model/ruk_order_model.h"
#include "features/store_orders/standin/demo_store_orders_fixture.h"

#include <QSet>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

// The fulfillment lists and the week strip over the demo orders, on Friday 11 July 2025.
class DemoFulfillmentListsTest : public DemoStoreOrdersTest {
protected:
    // The current user is static and would otherwise still be set for the next test.
    void TearDown() override {
        CCommon::currentUser.reset();
        DemoStoreOrdersTest::TearDown();
    }
};

TEST_F(DemoFulfillmentListsTest, AllOrdersComeInFourPagesOfEveryStatus) {
    OfOrderList list;
    QSet<qint64> ids;
    QSet<qint64> statuses;
    for (int page = 1; page <= 4; ++page) {
        runTask(list.loadPage(page));
        ASSERT_EQ(list.list().error, std::nullopt);
        // Pages one to three announce more and page four does not, which fixes the number of pages
        // at four.
        EXPECT_EQ(list.list().hasMore, page < 4);
        for (const RukOrderModel& order : list.list().items) {
            ids.insert(order.id);
            statuses.insert(order.orderStatus);
        }
    }
    // The set holds distinct ids, so an order skipped between pages would make it smaller than the
    // reported total.
    EXPECT_EQ(list.list().totalCount, ids.size());
    EXPECT_GT(ids.size(), 90);
    EXPECT_EQ(statuses.size(), 9);

    runTask(list.applyFilters("", FulfillmentListNotifier::allStatuses(), std::nullopt, "102", 2, "shipDate",
                              "ASC"));
    ASSERT_FALSE(list.list().items.isEmpty());
    for (qsizetype i = 0; i < list.list().items.size(); ++i) {
        const RukOrderModel& order = list.list().items[i];
        EXPECT_EQ(order.assignedTo, "102");
        EXPECT_EQ(order.priority, 2);
        if (i > 0) {
            // Equal dates are allowed. Both dates are dereferenced, so the orders this filter
            // returns must have a ship date.
            EXPECT_LE(*list.list().items[i - 1].shipDate, *order.shipDate);
        }
    }
}

TEST_F(DemoFulfillmentListsTest, MyTasksAreTheCallersOrders) {
    UserInfoModel user;
    user.ID = 101;
    // The user has to be in place before the load, since the tasks are picked by it. The numeric
    // ID 101 matches the text "101" in assignedTo.
    CCommon::currentUser = user;
    OfMyTasks tasks;
    runTask(tasks.loadInitial());
    ASSERT_FALSE(tasks.list().items.isEmpty());
    for (const RukOrderModel& order : tasks.list().items) {
        EXPECT_EQ(order.assignedTo, "101");
    }
}

TEST_F(DemoFulfillmentListsTest, TheWeekStripCountsWhatTheWeekListHolds) {
    WidgetPWeekSummaryCalendar calendar;
    // A value can be there while a newer one is loading, so both conditions are waited for.
    ASSERT_TRUE(waitUntil([&] { return calendar.state().hasValue() && !calendar.state().isLoading(); }));
    const WeekSummaryCalendarModel week = calendar.state().value();
    ASSERT_TRUE(week.orderTotals);
    ASSERT_EQ(week.orderTotals->size(), 7);
    qint64 counted = 0;
    for (const WeekSummaryCalendarTotalsModel& day : *week.orderTotals) {
        counted += day.totalOrders;
    }
    EXPECT_GT(counted, 0);

    WidgetPWeekSummaryList list;
    runTask(list.loadInitial(R"({"dateWeekStart":"2025-07-07"})"));
    // The list is given the whole week, so its total must equal the sum of the seven daily counts.
    EXPECT_EQ(list.list().totalCount, counted);
    // The week starts on Monday 7 July, so index 4 is Friday the 11th, the date selected next.
    const qint64 friday = week.orderTotals->at(4).totalOrders;
    runTask(list.loadInitial(R"({"dateWeekStart":"2025-07-07","selectedDate":"2025-07-11"})"));
    EXPECT_EQ(list.list().items.size(), friday);
    for (const RukOrderModel& order : list.list().items) {
        EXPECT_EQ(order.shipDate->date(), QDate(2025, 7, 11));
    }
}

} // namespace
} // namespace qv::test
