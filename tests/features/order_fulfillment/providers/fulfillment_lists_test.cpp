/*
 * Checks how three paged order lists turn filters, dates and page numbers into request text, and
 * what state a reply leaves behind. The fixture installs a fixed clock and a scripted gateway as
 * process-wide instances before a test and takes them out afterwards. A test queues its replies
 * first, then runs a load to its end with runTask, then reads the recorded calls or the list
 * state. Requests are compared as whole strings, so the order of the JSON keys counts as much as
 * their values. The test of overlapping loads puts in a gateway that holds replies back, so that
 * it can choose which one arrives first.
 */
#include "core/state/provider_container.h"
#include "core/state/watch.h"
#include "features/order_fulfillment/providers/of_my_tasks.h"
#include "features/order_fulfillment/providers/of_order_list.h"
#include "features/order_fulfillment/providers/widget_p_week_summary_list.h"
#include "features/orders/data/order_fulfillment_service.h"
#include "support/recording_order_gateway.h"
#include "support/run_task.h"
#include "support/scripted_gateway.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

const QString kWeekList = OrderFulfillmentService::kWeekListProcedure;
const QString kMyTasks = OrderFulfillmentService::kMyTasksProcedure;
const QString kAllOrders = OrderFulfillmentService::kAllOrdersProcedure;

// `count` orders from id `firstId`, the first counting `total` and the others 999.
QString orderRows(int count, qint64 firstId = 1, qint64 total = 100) {
    // The odd count of 999 on the later rows makes a list that takes its total from a row other
    // than the first fail. With count 3, firstId 60 and total 63 the ids are 60, 61 and 62 and the
    // totals 63, 999 and 999.
    ordered_json rows = ordered_json::array();
    for (int i = 0; i < count; ++i) {
        rows.push_back(RukOrderModel::empty()
                           .copyWith({.id = firstId + i, .totalRecordCount = i == 0 ? total : 999})
                           .toJson());
    }
    return json::writeCompactText(rows);
}

class FulfillmentListsTest : public testing::Test {
protected:
    // Clock and gateway are global, so both are in place before a test body builds a list.
    void SetUp() override {
        setClock(clock);
        ApiGateway::setInstance(gateway);
    }
    void TearDown() override {
        gateway->release();
        ApiGateway::setInstance(nullptr);
        setClock(nullptr);
    }
    QString lastRequest() const {
        // Without a call this gives an empty string, so a comparison fails in the normal way
        // instead of reading the last element of an empty list.
        return gateway->calls.isEmpty() ? QString() : gateway->calls.last().jsonText;
    }
    void answer(const QString& procedure, const QString& rows) {
        // Must run before the load it is meant for, since the reply is taken from this procedure's
        // queue.
        gateway->queue(procedure, {ScriptedGateway::success(rows)});
    }

    std::shared_ptr<FixedClock> clock = std::make_shared<FixedClock>(DateTime::fromParts(2026, 3, 4, 9));
    std::shared_ptr<ScriptedGateway> gateway = std::make_shared<ScriptedGateway>();
};

TEST_F(FulfillmentListsTest, RequestsCarryTheQueryInTheBackEndsOrder) {
    OfMyTasks tasks;
    runTask(tasks.applyFilters("R-10", FulfillmentListNotifier::allStatuses(), std::nullopt, 2, "createdDate",
                               "DESC"));
    // loadPage repeats the filters and sort set by applyFilters and changes just the page, so
    // search key, priority and sort must reappear with page 3.
    runTask(tasks.loadPage(3));
    EXPECT_EQ(gateway->calls.last().procedure, kMyTasks);
    EXPECT_EQ(lastRequest(),
              R"({"paging_page":3,"paging_limit":30,"orderStatusFilter":[0,1,2,3,4,5,6,7,8],)"
              R"("SearchKey":"R-10","priorityFilter":2,"sortField":"createdDate","sortDirection":"DESC"})");

    OfOrderList all;
    runTask(all.loadPage(2)); // the initial query
    EXPECT_EQ(gateway->calls.last().procedure, kAllOrders);
    EXPECT_EQ(lastRequest(), R"({"paging_page":2,"paging_limit":30,"orderStatusFilter":[0,1,2,3,4,5,6,7,8],)"
                             R"("sortField":"createdDate","sortDirection":"DESC"})");
    struct Case {
        const char* name;
        QString sortField;
        QString sortDirection;
        QString expectedSort;
    };
    // Field and direction are accepted or refused as a pair. An unknown field discards a valid
    // "ASC", and a lower-case "asc" discards "shipDate", although "shipDate" with "ASC" is
    // accepted further down. The refused pair becomes createdDate with DESC.
    const QList<Case> cases{
        {"offered", "priority", "ASC", R"("sortField":"priority","sortDirection":"ASC"})"},
        {"spliced text", "name;drop", "ASC", R"("sortField":"createdDate","sortDirection":"DESC"})"},
        {"odd direction", "shipDate", "asc", R"("sortField":"createdDate","sortDirection":"DESC"})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // New filters go back to page 1, although page 2 was loaded before. The empty search key
        // leaves its JSON key out altogether.
        runTask(all.applyFilters("", {4}, 2, "102", std::nullopt, c.sortField, c.sortDirection));
        EXPECT_EQ(lastRequest(), R"({"paging_page":1,"paging_limit":30,"orderStatusFilter":[4],)"
                                 R"("shipMethodFilter":2,"assignedToFilter":"102",)" +
                                     c.expectedSort);
    }
    // Empty and unset differ by filter: an empty status set is sent as [] and ship method 0 is
    // sent as 0, while an empty assignee is left out like an unset one.
    runTask(all.applyFilters("", {}, 0, "", std::nullopt, "shipDate", "ASC"));
    EXPECT_EQ(lastRequest(),
              R"({"paging_page":1,"paging_limit":30,"orderStatusFilter":[],"shipMethodFilter":0,)"
              R"("sortField":"shipDate","sortDirection":"ASC"})");
}

TEST_F(FulfillmentListsTest, TheWeekListsDatesFollowTheStatusFilterAndSurviveAReset) {
    WidgetPWeekSummaryList week;
    // The dates come in as JSON text and stay with the list, so the later filter change sends them
    // again without being given them.
    runTask(week.loadInitial(R"({"dateWeekStart":"2026-03-02","selectedDate":"2026-03-04"})"));
    runTask(week.applyFilters("", {}, 0, "", std::nullopt, "createdDate", "DESC"));
    EXPECT_EQ(gateway->calls.last().procedure, kWeekList);
    EXPECT_EQ(lastRequest(),
              R"({"paging_page":1,"paging_limit":30,"orderStatusFilter":[],)"
              R"("dateWeekStart":"2026-03-02","selectedDate":"2026-03-04","shipMethodFilter":0,)"
              R"("sortField":"createdDate","sortDirection":"DESC"})");
    // A reset restores the nine statuses and drops the ship method, but the dates are not filters
    // and stay.
    runTask(week.resetFilters());
    EXPECT_EQ(lastRequest(), R"({"paging_page":1,"paging_limit":30,"orderStatusFilter":[0,1,2,3,4,5,6,7,8],)"
                             R"("dateWeekStart":"2026-03-02","selectedDate":"2026-03-04",)"
                             R"("sortField":"createdDate","sortDirection":"DESC"})");
    EXPECT_EQ(week.shipMethodFilter(), std::nullopt);
    EXPECT_EQ(week.assignedToFilter(), std::nullopt);
    // Empty text replaces the earlier dates with none, so a week list opened this way sends
    // neither date key.
    runTask(week.loadInitial(""));
    EXPECT_EQ(lastRequest(), R"({"paging_page":1,"paging_limit":30,"orderStatusFilter":[0,1,2,3,4,5,6,7,8],)"
                             R"("sortField":"createdDate","sortDirection":"DESC"})");
    runTask(week.refresh());
    // Five calls: two initial loads, one filter change, one reset and one refresh. Each action
    // sends exactly one request.
    EXPECT_EQ(gateway->calls.size(), 5);
}

TEST_F(FulfillmentListsTest, APageReplacesTheOrdersTakesTheFirstRowsTotalAndHasNoneWhenEmpty) {
    OfOrderList list;
    EXPECT_FALSE(list.list().isLoading); // the state before any load
    EXPECT_TRUE(list.list().hasMore);
    // Thirty rows fill the page limit of 30, which is what makes hasMore true.
    answer(kAllOrders, orderRows(30, 1, 95));
    runTask(list.loadInitial());
    EXPECT_EQ(list.list().items.size(), 30);
    EXPECT_TRUE(list.list().hasMore);
    EXPECT_EQ(list.list().totalCount, 95);

    // One row short of the limit ends the list. The rows end at id 59 while the total says 94, so
    // hasMore follows the size of the page and not the total.
    answer(kAllOrders, orderRows(29, 31, 94));
    runTask(list.loadPage(2));
    EXPECT_EQ(list.list().items.first().id, 31);
    EXPECT_EQ(list.list().items.size(), 29);
    EXPECT_FALSE(list.list().hasMore);
    EXPECT_EQ(list.list().page, 2);
    EXPECT_EQ(list.list().totalCount, 94);

    // An empty page is a valid answer, not an error: the page number still moves to 4 and the rows
    // go.
    answer(kAllOrders, "[]");
    runTask(list.loadPage(4));
    EXPECT_TRUE(list.list().items.isEmpty());
    EXPECT_EQ(list.list().totalCount, 0); // no count of the earlier page stays beside an empty one
    EXPECT_EQ(list.list().page, 4);

    // Sets up the state that the failed loads below must leave untouched: three rows, page 3,
    // total 63.
    answer(kAllOrders, orderRows(3, 60, 63));
    runTask(list.loadPage(3));
    struct Case {
        const char* name;
        ApiResult reply;
        QString error;
    };
    // An empty expected text means that some error must be set, whatever its wording. A successful
    // reply that holds an object instead of an array counts as a failed load.
    const QList<Case> cases{
        {"refused", ScriptedGateway::failure("Request timed out."), "Request timed out."},
        {"no list", ScriptedGateway::success("{}"), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gateway->queue(kAllOrders, {c.reply});
        // Page 4 is asked for, but the page number must stay 3, because it moves only together
        // with the rows it describes.
        runTask(list.loadPage(4));
        EXPECT_EQ(list.list().items.size(), 3);
        EXPECT_EQ(list.list().page, 3);
        EXPECT_EQ(list.list().totalCount, 63);
        EXPECT_FALSE(list.list().isLoading);
        // Fatal, because the optional is dereferenced just below.
        ASSERT_TRUE(list.list().error);
        if (!c.error.isEmpty()) {
            EXPECT_EQ(*list.list().error, c.error);
        }
    }
}

TEST_F(FulfillmentListsTest, OnlyTheLatestLoadDecidesWhatIsShown) {
    const auto held = std::make_shared<RecordingOrderGateway>();
    ApiGateway::setInstance(held);
    OfOrderList list;
    // Two replies are held, ids 31 to 60 for the first request and 61 to 90 for the second.
    for (qint64 first : {31, 61}) {
        held->hold(kAllOrders, RecordingOrderGateway::rows(orderRows(30, first)));
    }
    // A QCoro task starts running when it is called, so both requests are out, in this order,
    // before either is awaited.
    QCoro::Task<> second = list.loadPage(2);
    QCoro::Task<> third = list.loadPage(3);
    held->release(0); // page 2 answers first
    runTask(std::move(second));
    // The overtaken reply is dropped whole: it neither shows its rows nor ends the loading state,
    // which now belongs to page 3.
    EXPECT_TRUE(list.list().isLoading);
    EXPECT_TRUE(list.list().items.isEmpty());
    // Index 0 now means the request for page 3, as the one for page 2 has been answered.
    held->release(0);
    runTask(std::move(third));
    EXPECT_FALSE(list.list().isLoading);
    EXPECT_EQ(list.list().page, 3);

    // And the other way round: page 3 stays when page 2 answers last.
    held->hold(kAllOrders, RecordingOrderGateway::rows(orderRows(30, 31)));
    held->hold(kAllOrders, RecordingOrderGateway::rows(orderRows(30, 91)));
    second = list.loadPage(2);
    third = list.loadPage(4);
    // Index 1 is the later request, for page 4, so its rows starting at id 91 arrive before those
    // of page 2.
    held->release(1);
    runTask(std::move(third));
    EXPECT_FALSE(list.list().isLoading);
    held->release(0);
    // The late task still runs to its end. It must change nothing, or page 2 with id 31 would
    // replace page 4.
    runTask(std::move(second));
    EXPECT_EQ(list.list().page, 4);
    EXPECT_EQ(list.list().items.first().id, 91);
    EXPECT_FALSE(list.list().isLoading);
}

TEST_F(FulfillmentListsTest, AnUpdatedOrderReplacesEveryCopyShown) {
    WidgetPWeekSummaryList week;
    ordered_json rows = json::parse(orderRows(3, 7));
    // Turns the ids 7, 8, 9 into 7, 8, 7, so that one order is shown twice.
    rows[2]["id"] = 7;
    answer(kWeekList, json::writeCompactText(rows));
    runTask(week.refresh());
    const auto before = week.state();

    // An id that is not in the list must leave the state equal to what it was, and must not add
    // the order.
    week.updateListItem(RukOrderModel::empty().copyWith({.id = 99, .orderStatus = 4}));
    EXPECT_EQ(week.state(), before);

    week.updateListItem(RukOrderModel::empty().copyWith({.id = 7, .orderStatus = 4}));
    EXPECT_EQ(week.list().items[0].orderStatus, 4);
    EXPECT_EQ(week.list().items[1].orderStatus, 0);
    EXPECT_EQ(week.list().items[2].orderStatus, 4);
    // The single call is the refresh: updating an item works on the rows in memory and sends
    // nothing.
    EXPECT_EQ(gateway->calls.size(), 1);
}

TEST_F(FulfillmentListsTest, TheListsOutliveTheirWatchers) {
    ProviderContainer container;
    {
        Watch<OfOrderList> watch(container, ofOrderListProvider);
        answer(kAllOrders, orderRows(30, 1, 40));
        runTask(watch->applyFilters("R-1", {1}, std::nullopt, "101", std::nullopt, "shipDate", "ASC"));
    }
    // Runs pending events first, so that a disposal waiting in the event loop would have happened
    // before the check.
    QCoreApplication::processEvents();
    ASSERT_TRUE(container.isAlive(ofOrderListProvider));
    const OfOrderList& list = container.read(ofOrderListProvider);
    EXPECT_EQ(list.searchKey(), "R-1");
    EXPECT_EQ(list.list().items.size(), 30);
}

} // namespace
} // namespace qv::test
