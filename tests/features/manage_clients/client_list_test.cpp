/*
 * Tests the paged client list against a gateway whose replies are scripted, and held back where
 * the order of arrival matters. A test queues replies, starts loads with runTask or spawn,
 * releases what is held and then checks the list's state and the requests recorded. Together they
 * pin down paging by twenty, joining of equal requests, dropping of outdated replies and what
 * survives a failure. The fixture's list stands outside any container; one test runs the real
 * provider in a container of its own to see its first load.
 */
#include "client_test_rows.h"
#include "core/async/spawn.h"
#include "core/state/provider_container.h"
#include "core/state/watch.h"
#include "features/manage_clients/data/manage_clients_service.h"
#include "features/manage_clients/providers/client_list.h"
#include "support/run_task.h"
#include "support/scripted_gateway.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

const QString kList = ManageClientsService::kListProcedure;
const QString kDelete = ManageClientsService::kDeleteProcedure;

QStringList lastNames(const ClientList& list) {
    QStringList names;
    for (const ClientModel& client : list.list().items) {
        names << client.displayName();
    }
    return names;
}

// A list of its own (no default load) over a scripted gateway.
class ClientListTest : public testing::Test {
protected:
    void SetUp() override { ApiGateway::setInstance(gateway); }
    // Held replies are let go and the list settles before the gateway is taken away, so no load is
    // still waiting when the list is destroyed.
    void TearDown() override {
        gateway->release();
        waitUntil([&] { return !list.list().isLoading && !list.list().isLoadingMore; });
        ApiGateway::setInstance(nullptr);
    }
    // The body of the i-th recorded request, counted from 0 since calls was last cleared.
    ordered_json request(qsizetype i) const { return json::parse(gateway->calls.at(i).jsonText); }
    bool settled() {
        return waitUntil([&] { return !list.list().isLoading && !list.list().isLoadingMore; });
    }

    std::shared_ptr<ScriptedGateway> gateway = std::make_shared<ScriptedGateway>();
    ClientList list;
};

TEST_F(ClientListTest, PagesOfTwentyAskForMore) {
    struct Case {
        int firstPage;
        bool hasMore;
    };
    // A full page of 20 suggests there may be more; 19 rows prove the end was reached.
    for (const Case c : {Case{20, true}, Case{19, false}}) {
        SCOPED_TRACE(c.firstPage);
        gateway->queue(kList, {ScriptedGateway::success(clientRows("A", c.firstPage))});
        runTask(list.loadInitial("a", 2));
        EXPECT_EQ(list.list().items.size(), c.firstPage);
        EXPECT_EQ(list.list().hasMore, c.hasMore);
        EXPECT_EQ(list.list().searchKey, "a");
        EXPECT_EQ(list.list().clientTypeFilter, 2);
    }
    gateway->calls.clear();
    gateway->queue(kList, {ScriptedGateway::success(clientRows("A", 20))});
    runTask(list.loadInitial("a", 2));
    // Exactly 20 clients in all: the first page is full, so the end shows only when page 2 comes
    // back empty.
    gateway->queue(kList, {ScriptedGateway::success("[]")});
    runTask(list.loadMore());
    EXPECT_FALSE(list.list().hasMore);
    // The empty page still counts as read, so page moves on to 2 while the rows stay as they were.
    EXPECT_EQ(list.list().page, 2);
    EXPECT_EQ(list.list().items.size(), 20);
    // Not a count of the rows held: it is 0 here beside 20 items.
    EXPECT_EQ(list.list().totalCount, 0);
    EXPECT_EQ(gateway->calls[1].jsonText, R"({"searchKey":"a","clientTypeId":2,"paging_page":2,"paging_limit":20})");
    runTask(list.loadMore()); // nothing more to ask
    EXPECT_EQ(gateway->calls.size(), 2);
}

// The provider's own first load, before any screen asks: every client, no search. It is what the screen
// that opens on the list asks for first, on its way or back; the next ask reads again.
TEST(ClientListProvider, ItsOwnStartAsksForEveryClientAndServesTheFirstAskOfAScreen) {
    const auto gateway = std::make_shared<ScriptedGateway>();
    ApiGateway::setInstance(gateway);
    const QString everyClient = R"({"searchKey":"","clientTypeId":0,"paging_page":1,"paging_limit":20})";
    for (const bool back : {false, true}) {
        SCOPED_TRACE(back ? "the start is back" : "the start is on its way");
        gateway->calls.clear();
        // The last value holds the reply back: held, the screen asks while the start is on its
        // way; not held, the start has already finished.
        gateway->queue(kList, {ScriptedGateway::success(clientRows("A", 3)), !back});
        // A new container each round gives a new provider, and so a new start.
        ProviderContainer container;
        Watch<ClientList> watch(container, clientListProvider);
        // While the reply is held, isLoading cannot end, so that round waits just for the request
        // to go out.
        ASSERT_TRUE(
            waitUntil([&] { return !gateway->calls.isEmpty() && (!back || !watch->list().isLoading); }));
        runTask(watch->loadInitial()); // the screen's first ask
        gateway->release();
        ASSERT_TRUE(waitUntil([&] { return !watch->list().isLoading; }));
        // One request for two asks: the screen's ask was served by the start.
        ASSERT_EQ(gateway->calls.size(), 1);
        EXPECT_EQ(gateway->calls[0].jsonText, everyClient);
        EXPECT_EQ(watch->list().error, std::nullopt);
        EXPECT_EQ(watch->list().items.size(), 3);

        // By now the start has been used up, so the same ask goes to the back end and brings the
        // two new rows.
        gateway->queue(kList, {ScriptedGateway::success(clientRows("B", 2))});
        runTask(watch->loadInitial()); // a reload
        ASSERT_EQ(gateway->calls.size(), 2);
        EXPECT_EQ(gateway->calls[1].jsonText, everyClient);
        EXPECT_EQ(watch->list().items.size(), 2);
    }
    ApiGateway::setInstance(nullptr);
}

TEST_F(ClientListTest, OnlyTheLatestSearchShowsWhicheverReplyComesLast) {
    for (const bool kiteLast : {true, false}) {
        SCOPED_TRACE(kiteLast ? "kite answers last" : "kite answers first");
        // Kite's reply is held in both rounds. Dock's is held as well when kite is not to be last,
        // and then both are let go together.
        gateway->queue(kList, {ScriptedGateway::success(clientRows("Kite", 3)), true});
        gateway->queue(kList, {ScriptedGateway::success(clientRows("Dock", 2, 10)), !kiteLast});
        spawn(list.loadInitial("kite"));
        spawn(list.loadInitial("dock"));
        if (kiteLast) {
            // Dock has to be shown before kite is released, or kite would not be the late one.
            ASSERT_TRUE(waitUntil([&] { return !list.list().isLoading; }));
        }
        gateway->release();
        ASSERT_TRUE(settled());
        // The list may count as settled before the outdated reply is handled; this gives that
        // reply its chance to do damage.
        QCoreApplication::processEvents();
        EXPECT_EQ(lastNames(list), (QStringList{"Dock 10", "Dock 11"}));
        EXPECT_EQ(list.list().searchKey, "dock");
    }
}

// A first page asked for again while it is on its way is one need: one request.
TEST_F(ClientListTest, TheSameSearchAskedWhileOnItsWayIsSentOnce) {
    const struct {
        const char* name;
        QString search;
        qint64 type;
        int requests;
    } cases[] = {
        {"same search and type", "kite", 2, 1},
        {"other search", "dock", 2, 2},
        {"other type", "kite", 1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gateway->calls.clear();
        // As many held replies as requests expected, so none is left over to answer the later ask.
        for (int i = 0; i < c.requests; ++i) {
            gateway->queue(kList, {ScriptedGateway::success(clientRows("Kite", 3)), true});
        }
        spawn(list.loadInitial("kite", 2));
        spawn(list.loadInitial(c.search, c.type));
        // Counted while the replies are still held, so the second ask was joined or sent without
        // waiting for the first.
        EXPECT_EQ(gateway->calls.size(), c.requests);
        gateway->release();
        ASSERT_TRUE(settled());
        EXPECT_EQ(list.list().items.size(), 3);
        EXPECT_EQ(list.list().searchKey, c.search);
        // Once the reply is in, asking again is a new need.
        gateway->queue(kList, {ScriptedGateway::success(clientRows("Kite", 3))});
        runTask(list.loadInitial(c.search, c.type));
        EXPECT_EQ(gateway->calls.size(), c.requests + 1);
    }
}

TEST_F(ClientListTest, FurtherPageOfAnOlderSearchNeverJoins) {
    gateway->queue(kList, {ScriptedGateway::success(clientRows("Kite", 20))});
    runTask(list.loadInitial("kite"));
    // Rows 21 to 40 of the old search, held until the new search has been shown.
    gateway->queue(kList, {ScriptedGateway::success(clientRows("Kite", 20, 21)), true});
    spawn(list.loadMore());
    ASSERT_TRUE(list.list().isLoadingMore);
    gateway->queue(kList, {ScriptedGateway::success(clientRows("Dock", 1, 50))});
    runTask(list.loadInitial("dock"));
    gateway->release();
    // Three calls: kite's page 1, kite's page 2 and dock's page 1.
    ASSERT_TRUE(waitUntil([&] { return gateway->calls.size() == 3; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(lastNames(list), QStringList{"Dock 50"});
    EXPECT_EQ(list.list().page, 1);
}

TEST_F(ClientListTest, FailuresKeepWhatWasShown) {
    gateway->queue(kList, {ScriptedGateway::failure("down")});
    runTask(list.loadInitial());
    EXPECT_TRUE(list.list().items.isEmpty());
    // A failed first load says nothing about the end of the list, so hasMore stays true.
    EXPECT_TRUE(list.list().hasMore);
    EXPECT_FALSE(list.list().isLoading);
    EXPECT_EQ(list.list().error, QString("down"));

    gateway->queue(kList, {ScriptedGateway::success(clientRows("A", 20))});
    runTask(list.loadInitial());
    EXPECT_EQ(list.list().items.size(), 20);
    EXPECT_EQ(list.list().error, std::nullopt);

    // Three ways to fail: a refusal, an exception, and a success whose data is not a list.
    for (const ScriptedGateway::Reply& bad :
         {ScriptedGateway::Reply{ScriptedGateway::failure("busy")}, ScriptedGateway::Reply{.throws = "gone"},
          ScriptedGateway::Reply{ScriptedGateway::success(R"({"not":"a list"})")}}) {
        gateway->queue(kList, bad);
        runTask(list.loadMore());
        EXPECT_EQ(list.list().items.size(), 20);
        EXPECT_TRUE(list.list().hasMore);
        EXPECT_EQ(list.list().page, 1);
        // Unlike a failed first page, a failed further page leaves no error, as the rows already
        // shown remain valid.
        EXPECT_EQ(list.list().error, std::nullopt);
    }
    // Calls 0 and 1 were the first loads and 2 to 4 the failed further pages, so 4 is the third
    // try.
    EXPECT_EQ(request(4)["paging_page"], 2); // the same page asked again each time
}

TEST_F(ClientListTest, DeleteDropsTheRowOnlyWhenTheBackEndDid) {
    gateway->queue(kList, {ScriptedGateway::success(clientRows("A", 4))});
    runTask(list.loadInitial());
    gateway->calls.clear();
    gateway->queue(kDelete, {ScriptedGateway::failure("in use")});
    EXPECT_FALSE(runTask(list.deleteClient(2)));
    EXPECT_EQ(list.list().items.size(), 4);
    // No reply is queued for this try, so the gateway answers with its plain success.
    EXPECT_TRUE(runTask(list.deleteClient(2)));
    EXPECT_EQ(lastNames(list), (QStringList{"A 1", "A 3", "A 4"}));
    // Two deletes and no list request: the row is dropped from the rows held, not by reading
    // again.
    EXPECT_EQ(gateway->procedures(), (QStringList{kDelete, kDelete}));
    EXPECT_TRUE(list.list().hasMore == false && list.list().page == 1);
}

} // namespace
} // namespace qv::test
