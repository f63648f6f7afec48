/*
 * Checks the paged store order lists against a recording gateway: the request text each one sends,
 * how pages add up and when paging ends. One test runs four lists through a table of ListCase
 * rows, whose closures hide the list's type. Others drive a single list directly through
 * overlapping loads, failures and reloads, and the last checks which lists the shared invalidation
 * rebuilds. Replies queued for the list procedure are used up in order, after which the standing
 * empty reply from SetUp takes over.
 */
#include "core/state/provider_container.h"
#include "core/state/watch.h"
#include "features/orders/data/ruk_stores_service.h"
#include "features/store_orders/providers/ruk_order_completed_list.h"
#include "features/store_orders/providers/ruk_order_manage_list.h"
#include "features/store_orders/providers/ruk_order_pending_list.h"
#include "features/store_orders/providers/ruk_order_shipped_list.h"
#include "features/store_orders/providers/store_order_lists.h"
#include "support/recording_order_gateway.h"
#include "support/run_task.h"

#include <any>
#include <functional>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

const QString kList = RukStoresService::kOrderListProcedure;

// Ids count up from firstId, so a test can tell by id which reply an item came from: orderRows(3,
// 50) gives 50, 51 and 52.
QString orderRows(int count, qint64 firstId = 1) {
    ordered_json rows = ordered_json::array();
    for (int i = 0; i < count; ++i) {
        rows.push_back(RukOrderModel::empty().copyWith({.id = firstId + i, .orderStatus = 1}).toJson());
    }
    return json::writeCompactText(rows);
}

class StoreOrderListsTest : public testing::Test {
protected:
    void SetUp() override {
        setClock(clock);
        ApiGateway::setInstance(gateway);
        // A list that loads past its queued replies gets this empty page.
        gateway->answer(kList, RecordingOrderGateway::rows("[]"));
    }
    void TearDown() override {
        gateway->releaseAll();
        ApiGateway::setInstance(nullptr);
        setClock(nullptr);
    }

    // A fresh list is already marked as loading, so this stays false until its first reply has
    // been handled.
    template <typename List> static bool settled(const List& list) {
        return !list.list().isLoading && !list.list().isLoadingMore;
    }
    // Gives the raw request texts in call order, so comparing them also checks the order of the
    // JSON keys.
    QStringList requests() const {
        QStringList texts;
        for (const auto& call : gateway->callsTo(kList)) {
            texts << call.jsonText;
        }
        return texts;
    }

    std::shared_ptr<FixedClock> clock = std::make_shared<FixedClock>(DateTime::fromParts(2026, 3, 3, 9));
    std::shared_ptr<RecordingOrderGateway> gateway = std::make_shared<RecordingOrderGateway>();
    ProviderContainer container;
};

// What the four lists have in common, driven through one table.
struct ListCase {
    const char* name;
    int pageSize;
    QString firstRequest;
    QString secondRequest; // the screens' further page: {"SearchKey":""}
    // Starts the watch, stores it in the std::any and returns a getter for the list's state. The
    // caller must keep the std::any for as long as the list should stay watched.
    std::function<std::function<const PaginatedState<RukOrderModel>&()>(ProviderContainer&, std::any&)> watch;
    std::function<void(ProviderContainer&)> loadMore;
};

// Builds the table row for one list. The closures hold the provider by reference, so it must
// outlive the row.
template <typename List>
ListCase listCase(const char* name, const Provider<List>& provider, QString first, QString second) {
    return {name,
            List::kPageSize,
            std::move(first),
            std::move(second),
            [&provider](ProviderContainer& container, std::any& keep) {
                // std::any accepts only copyable values, and a shared_ptr is one whatever Watch
                // itself allows.
                keep = std::make_shared<Watch<List>>(container, provider);
                // Reads through the container at each call, so the test sees the current state and
                // not a snapshot.
                return [&container, &provider]() -> const PaginatedState<RukOrderModel>& {
                    return container.read(provider).list();
                };
            },
            [&provider](ProviderContainer& container) {
                runTask(container.read(provider).loadMore(QStringLiteral(R"({"SearchKey":""})")));
            }};
}

// A page with as many rows as the limit leaves hasMore set, and one row fewer clears it. Once it
// is cleared, loadMore sends nothing.
TEST_F(StoreOrderListsTest, EachListStartsWhenWatchedPagesAndStopsAfterAShortPage) {
    const QList<ListCase> cases{
        listCase("manage", rukOrderManageListProvider,
                 R"({"paging_page":1,"paging_limit":10,"orderStatusFilter":[1,2]})",
                 R"({"SearchKey":"","paging_page":2,"paging_limit":10,"orderStatusFilter":[1,2]})"),
        listCase("pending", rukOrderPendingListProvider,
                 R"({"paging_page":1,"paging_limit":10,"orderStatusFilter":[1,2]})",
                 R"({"SearchKey":"","paging_page":2,"paging_limit":10,"orderStatusFilter":[1,2]})"),
        listCase("shipped", rukOrderShippedListProvider,
                 R"({"paging_page":1,"paging_limit":20,"orderStatusFilter":[4]})",
                 R"({"SearchKey":"","paging_page":2,"paging_limit":20,"orderStatusFilter":[4]})"),
        // Further pages keep the completed list's status filter.
        listCase("completed", rukOrderCompletedListProvider,
                 R"({"orderStatusFilter":[5],"paging_page":1,"paging_limit":20})",
                 R"({"SearchKey":"","paging_page":2,"paging_limit":20,"orderStatusFilter":[5]})"),
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one gateway, so the calls of the list before must go or the final
        // comparison would include them.
        gateway->calls.clear();
        gateway->queue(kList, {RecordingOrderGateway::rows(orderRows(c.pageSize))});
        gateway->queue(kList, {RecordingOrderGateway::rows(orderRows(c.pageSize - 1, 100))});
        // Goes out of scope at the end of each turn, which ends the watch on that case's list.
        std::any keep;
        const auto state = c.watch(container, keep);
        EXPECT_TRUE(state().isLoading); // the fresh state the first watcher sees
        EXPECT_TRUE(state().items.isEmpty());
        ASSERT_TRUE(waitUntil([&] { return !state().isLoading; }));
        EXPECT_EQ(state().items.size(), c.pageSize);
        EXPECT_TRUE(state().hasMore);
        EXPECT_EQ(state().page, 1);

        c.loadMore(container);
        // With a page size of 10 this is 10 + 9 = 19 items, the last with id 108; with 20 it is 39
        // items and id 118.
        EXPECT_EQ(state().items.size(), 2 * c.pageSize - 1);
        EXPECT_EQ(state().items.last().id, 100 + c.pageSize - 2);
        EXPECT_FALSE(state().hasMore);
        EXPECT_EQ(state().page, 2);
        // The total is not derived from the items: it stays 0 while 19 or 39 of them are held.
        EXPECT_EQ(state().totalCount, 0);
        c.loadMore(container); // the list has ended
        // Two texts after three loads show that the last loadMore sent no request. Key order
        // counts too: the completed list sends its status filter first on page 1 but last on page
        // 2.
        EXPECT_EQ(requests(), (QStringList{c.firstRequest, c.secondRequest}));
    }
}

// A key the list fixes itself overwrites the caller's value but keeps the caller's position: [9]
// becomes [4] in first place, "x" passes through, and the paging keys are added at the end.
TEST_F(StoreOrderListsTest, FixedKeysReplaceThoseOfTheFilterInTheirPlace) {
    RukOrderShippedList list;
    runTask(list.loadInitial(R"({"orderStatusFilter":[9],"x":1})"));
    EXPECT_EQ(requests(),
              QStringList{R"({"orderStatusFilter":[4],"x":1,"paging_page":1,"paging_limit":20})"});
}

TEST_F(StoreOrderListsTest, FurtherPagesOneAtATimeEmptyEndsFailedChangesNothing) {
    RukOrderPendingList list;
    gateway->queue(kList, {RecordingOrderGateway::rows(orderRows(10))});
    runTask(list.loadInitial());

    // The reply is held back so that the second loadMore starts while the first is still waiting.
    gateway->hold(kList, RecordingOrderGateway::failure("NET-408", "Request timed out."));
    QCoro::Task<> first = list.loadMore();
    QCoro::Task<> second = list.loadMore();
    // One call is the first page and one the first loadMore; the second loadMore sent nothing.
    EXPECT_EQ(gateway->callsTo(kList).size(), 2);
    gateway->releaseAll();
    runTask(std::move(first));
    runTask(std::move(second));
    EXPECT_EQ(list.list().items.size(), 10);
    // The page number and hasMore are as before the failure, so the same page can be asked for
    // again. The failure is not shown as an error either.
    EXPECT_EQ(list.list().page, 1);
    EXPECT_TRUE(list.list().hasMore);
    EXPECT_FALSE(list.list().isLoadingMore);
    EXPECT_EQ(list.list().error, std::nullopt);

    runTask(list.loadMore()); // asks for page 2 again; it is empty
    EXPECT_EQ(json::toInt(gateway->callsTo(kList).last().parameters(), "paging_page"), 2);
    EXPECT_EQ(list.list().items.size(), 10);
    // The page number advances even though the empty page added no items.
    EXPECT_EQ(list.list().page, 2);
    EXPECT_FALSE(list.list().hasMore);
}

// Two first pages overlap, and the load started last wins. The older reply, with ids 1 to 3,
// arrives after the newer one and is dropped.
TEST_F(StoreOrderListsTest, AnOlderFirstPageAnsweringLastChangesNothing) {
    RukOrderShippedList list;
    gateway->hold(kList, RecordingOrderGateway::rows(orderRows(3, 1)));
    QCoro::Task<> older = list.loadInitial();
    gateway->queue(kList, {RecordingOrderGateway::rows(orderRows(2, 50))});
    runTask(list.loadInitial());
    // A copy taken before the older reply arrives, so the comparison covers the whole state and
    // not just the items.
    const auto shown = list.state();
    gateway->releaseAll();
    runTask(std::move(older));
    EXPECT_EQ(list.state(), shown);
    EXPECT_EQ(list.list().items.first().id, 50);
}

TEST_F(StoreOrderListsTest, TheManageListKeepsItsErrorAndItsPagingWhileReloading) {
    RukOrderManageList list;
    gateway->queue(kList, {RecordingOrderGateway::failure("HTTP-500", "Server error")});
    runTask(list.loadInitial());
    EXPECT_EQ(list.list().error, QString("Server error"));

    gateway->queue(kList, {RecordingOrderGateway::rows(orderRows(10))});
    runTask(list.loadInitial());
    // Four rows are fewer than the page size of 10, so this ends the list at page 2 before the
    // reload starts.
    gateway->queue(kList, {RecordingOrderGateway::rows(orderRows(4, 20))});
    runTask(list.loadMore());
    ASSERT_EQ(list.list().page, 2);

    gateway->hold(kList, RecordingOrderGateway::rows(orderRows(1)));
    QCoro::Task<> reload = list.loadInitial();
    // A reload empties the items at once, but page and hasMore keep their old values, 2 and false,
    // while the reply is outstanding.
    EXPECT_TRUE(list.list().isLoading);
    EXPECT_TRUE(list.list().items.isEmpty());
    EXPECT_EQ(list.list().page, 2);
    EXPECT_FALSE(list.list().hasMore);
    gateway->releaseAll();
    runTask(std::move(reload));
    EXPECT_EQ(list.list().items.size(), 1);
    EXPECT_EQ(list.list().error, QString("Server error")); // stays once set

    const ordered_json map = list.list().toMap();
    QStringList keys;
    for (const auto& [key, value] : map.items()) {
        keys << QString::fromStdString(key);
    }
    // The order of the keys is part of the check, since toJson writes this same map as text.
    // totalCount is not among them.
    EXPECT_EQ(keys, (QStringList{"items", "isLoading", "isLoadingMore", "hasMore", "page", "error",
                                 "searchKey", "bresp"}));
    EXPECT_EQ(json::writeCompact(map["bresp"]), R"({"Status":2,"Code":"","Message":""})");
    EXPECT_EQ(list.list().toJson(), json::writeCompactText(map));
}

TEST_F(StoreOrderListsTest, TheInvalidationRebuildsTheInProcessAndShippedListsOnly) {
    Watch<RukOrderPendingList> pending(container, rukOrderPendingListProvider);
    Watch<RukOrderShippedList> shipped(container, rukOrderShippedListProvider);
    Watch<RukOrderManageList> manage(container, rukOrderManageListProvider);
    ASSERT_TRUE(waitUntil([&] { return settled(*pending) && settled(*shipped) && settled(*manage); }));
    // The address of the list object is kept to show later that this list was not built again.
    RukOrderManageList* manageBefore = manage.get();
    gateway->calls.clear();

    invalidateInProcessAndShippedLists(container);
    // The pending list is read first, so its request is also the first of the two compared below.
    pending.get(); // as the watching tab bar reads them again
    shipped.get();
    ASSERT_TRUE(waitUntil([&] { return gateway->calls.size() == 2; }));
    EXPECT_EQ(requests(), (QStringList{R"({"paging_page":1,"paging_limit":10,"orderStatusFilter":[1,2]})",
                                       R"({"paging_page":1,"paging_limit":20,"orderStatusFilter":[4]})"}));
    EXPECT_EQ(manage.get(), manageBefore);
}

} // namespace
} // namespace qv::test
