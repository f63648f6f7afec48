/*
 * Drives the product search against the recording gateway and checks the request that each page
 * sends. The search shares the fixture's container with the order session and, while a session is
 * alive there, takes the customer type, keyword and inventories from it at each load. Without a
 * session it sends defaults of its own. The tests also cover how an empty reply differs between a
 * first and a further page.
 */
#include "features/store_orders/providers/ruk_order_products_search.h"
#include "order_session_fixture.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

const QString kSearch = RukStoresService::kProductSearchProcedure;

// Ids start at 1 in each reply, so two pages made here overlap in their ids.
QString productRows(int count) {
    ordered_json rows = ordered_json::array();
    for (int i = 0; i < count; ++i) {
        rows.push_back(RUKStoreProductModel::empty().copyWith({.id = i + 1, .name = "Pork loin"}).toJson());
    }
    return json::writeCompactText(rows);
}

class ProductSearchTest : public OrderSessionTest {
protected:
    QList<ordered_json> searches() const {
        QList<ordered_json> sent;
        for (const auto& call : gateway->callsTo(kSearch)) {
            sent << call.parameters();
        }
        return sent;
    }
    // Works on the container of the base fixture, which is constructed before this member and
    // destroyed after it.
    RukOrderProductsSearch search{container};
};

TEST_F(ProductSearchTest, TheSessionsSettingsAreReadAtEachLoad) {
    RukOrderSession& session = built();
    runTask(session.updateSession(value().copyWith({.customerTypeId = 2})));
    // The quotes and the backslash must be escaped in the request, which shows that the keyword is
    // not pasted into the JSON as it stands.
    const QString keyword = QStringLiteral(R"(He said "hi" \)");
    session.updateSearchKeyword(keyword);
    // An empty selection is sent as an empty array, unlike the null that a further page sends
    // without a session.
    session.updateSearchSelectedInventories({});
    // Twenty rows fill the page, so the list stays open for loadMore.
    gateway->queue(kSearch, {RecordingOrderGateway::rows(productRows(20))});
    runTask(search.loadInitial());

    // Changed between two pages: the second request already carries the new selection.
    session.updateSearchSelectedInventories({"2", "3"});
    gateway->queue(kSearch, {RecordingOrderGateway::rows("[]")});
    runTask(search.loadMore());

    const QList<ordered_json> sent = searches();
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(json::writeCompact(sent[0]),
              json::writeCompact({{"paging_page", 1},
                                  {"paging_limit", 20},
                                  {"CustomerTypeID", 2},
                                  {"SearchKey", keyword.toStdString()},
                                  {"SearchSelectedInventory", ordered_json::array()}}));
    EXPECT_EQ(json::toText(sent[0], "SearchKey"), keyword); // decodes back to what was typed
    EXPECT_EQ(json::writeCompact(sent[1]["SearchSelectedInventory"]), R"(["2","3"])");
    EXPECT_EQ(sent[1]["paging_page"], 2);
    // An empty further page keeps what was found and ends the list.
    EXPECT_EQ(search.list().items.size(), 20);
    EXPECT_EQ(search.list().page, 2);
    EXPECT_FALSE(search.list().hasMore);
    EXPECT_EQ(search.list().error, std::nullopt);
}

TEST_F(ProductSearchTest, WithoutASessionEveryAreaFirstThenNone) {
    // The session has not been built here, so the search finds none in the container.
    gateway->queue(kSearch, {RecordingOrderGateway::rows(productRows(20))});
    runTask(search.loadInitial());
    gateway->queue(kSearch, {RecordingOrderGateway::rows(productRows(3))});
    runTask(search.loadMore());
    const QList<ordered_json> sent = searches();
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(json::writeCompact(sent[0]),
              R"({"paging_page":1,"paging_limit":20,"CustomerTypeID":0,"SearchKey":"",)"
              R"("SearchSelectedInventory":["4","3","2","1"]})");
    EXPECT_EQ(json::writeCompact(sent[1]),
              R"({"paging_page":2,"paging_limit":20,"CustomerTypeID":0,"SearchKey":"",)"
              R"("SearchSelectedInventory":null})");
    // Ids 1 to 3 come in both pages and are counted twice, 20 + 3 = 23: the search does not drop
    // duplicates.
    EXPECT_EQ(search.list().items.size(), 23);
    EXPECT_FALSE(container.isAlive(rukOrderSessionProvider)); // the search never builds one
}

TEST_F(ProductSearchTest, AnEmptyOrFailedFirstPageIsTheErrorWithoutItems) {
    struct Case {
        const char* name;
        ApiResult reply;
        QString error;
    };
    const QList<Case> cases{
        {"empty", RecordingOrderGateway::rows("[]"), "no results found"},
        {"failed", RecordingOrderGateway::failure("NET-999", "No connection."), "No connection."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Items are loaded first, so that the empty list checked below is the work of the second
        // load.
        gateway->queue(kSearch, {RecordingOrderGateway::rows(productRows(20))});
        runTask(search.loadInitial());
        gateway->queue(kSearch, {c.reply});
        runTask(search.loadInitial());
        // A successful first page without rows also sets an error text, whereas an empty further
        // page only ends the list.
        EXPECT_EQ(search.list().error, c.error);
        EXPECT_TRUE(search.list().items.isEmpty());
        EXPECT_FALSE(search.list().isLoading);
    }
}

} // namespace
} // namespace qv::test
