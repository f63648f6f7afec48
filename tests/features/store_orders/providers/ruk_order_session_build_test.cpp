/*
 * Checks what the order session makes of the user's rights, the cached order and the back end's
 * replies when it is built. Each test fills the boxes and the gateway first, because the build
 * reads them, then builds through the fixture and checks the published order. The build also
 * writes its result back to the cache, which several tests compare with the order's text. A
 * rebuild therefore starts from the entry that the build before it left.
 */
#include "core/logging/app_log_notifier.h"
#include "order_session_fixture.h"

#include <gtest/gtest.h>
#include <functional>

namespace qv::test {
namespace {

// An id of 0 means not chosen yet. The single line shows whether a build kept the cached order or
// started afresh.
RukOrderModel storeOrder(qint64 storeId, qint64 shipMethodId) {
    return RukOrderModel::empty().copyWith(
        {.customerTypeId = 1,
         .stellmarkStoreId = storeId,
         .shipMethodId = shipMethodId,
         .products = QList{RUKStoreProductModel::empty().copyWith({.id = 9, .enteredQuantity = 2.0, .orderUUID = "u9"})}});
}

// The name is there so that a build which drops this order can be seen to clear the customer data
// too.
RukOrderModel customerOrder() {
    return RukOrderModel::empty().copyWith(
        {.customerTypeId = 2, .customerInfo = RukOrderCustomerInformation{0, "", "Dana", "Moss"}});
}

TEST_F(OrderSessionTest, BuildFollowsTheRights) {
    const QString C = RukOrderSession::kRightCustomer;
    const QString N = RukOrderSession::kRightStoreNV;
    const QString K = RukOrderSession::kRightStoreKLO;
    // The fields a build is expected to publish; lines is the number of products.
    struct Shape {
        qint64 customerTypeId;
        qint64 storeId;
        qint64 shipMethodId;
        qsizetype lines;
        QStringList inventories;
    };
    struct Case {
        const char* name;
        QStringList rights;
        std::optional<RukOrderModel> entry;
        Shape built;
        std::optional<Shape> rebuilt; // after the provider is built once more
    };
    // The inventories of a store order that a build starts afresh. A cached order that is kept has
    // its own, which storeOrder leaves empty.
    const QStringList stores{"1", "2", "3", "4"};
    // In the first case the user has no right to store 1, so the first build drops the order and
    // caches an empty store order. The second build finds that entry without a store and presets
    // the user's only store, 2, with ship method 2. Users with both stores get no preset. An order
    // that the rights allow keeps its line, and a missing ship method is filled in: 2 for store 2,
    // 1 for store 1.
    const QList<Case> cases{
        {"KLO only, cached order of store 1", {K}, storeOrder(1, 1), {1, 0, 0, 0, stores}, Shape{1, 2, 2, 0, stores}},
        {"KLO only, store 2 without ship method", {K}, storeOrder(2, 0), {1, 2, 2, 1, {}}, std::nullopt},
        {"NV only, cached customer order", {N}, customerOrder(), {1, 0, 0, 0, stores}, Shape{1, 1, 1, 0, stores}},
        {"both stores, cached customer order", {N, K}, customerOrder(), {1, 0, 0, 0, stores}, std::nullopt},
        {"both stores, no entry", {N, K}, std::nullopt, {1, 0, 0, 0, stores}, std::nullopt},
        {"both stores, store 2 without ship method", {N, K}, storeOrder(2, 0), {1, 2, 2, 1, {}}, std::nullopt},
        {"customer only, no entry", {C}, std::nullopt, {2, 0, 0, 0, {"0"}}, std::nullopt},
        {"all rights, store 1 without ship method", {C, N, K}, storeOrder(1, 0), {1, 1, 1, 1, {}}, std::nullopt},
        {"no rights, cached store order", {}, storeOrder(2, 2), {0, 0, 0, 0, {}}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share these boxes, and each build leaves an entry that the next case would
        // otherwise read.
        box(kBoxUserAccessCache).clear();
        box(kBoxStoreOrderCache).clear();
        grant(c.rights);
        if (c.entry) {
            cache(*c.entry);
        }
        const auto check = [this](const Shape& shape) {
            const RukOrderModel order = value();
            EXPECT_EQ(order.customerTypeId, shape.customerTypeId);
            EXPECT_EQ(order.stellmarkStoreId, shape.storeId);
            EXPECT_EQ(order.shipMethodId, shape.shipMethodId);
            EXPECT_EQ(order.products.size(), shape.lines);
            EXPECT_EQ(order.selectedInventories, shape.inventories);
            // Holds for all cases, since the cached customer order appears only where the user
            // lacks the customer right.
            EXPECT_EQ(order.customerInfo, RukOrderCustomerInformation::empty());
            EXPECT_EQ(entry(), RukOrderCache::entryText(order));
        };
        // The session of the case before is still watched, and built() alone would return it
        // unchanged.
        rebuilt();
        check(c.built);
        if (c.rebuilt) {
            // Reads the entry that the first build wrote, not the one the case put there.
            rebuilt();
            check(*c.rebuilt);
        }
    }
}

// The store a one-store user's order is preset to brings its customer, address and contact data,
// as a store picked in the drop-down does; a store that cannot be read leaves the order as it was.
TEST_F(OrderSessionTest, ThePresetStoreBringsItsData) {
    RukOrderModel northvale = RukOrderModel::empty().copyWith(
        {.customerInfo = RukOrderCustomerInformation{1, "Northvale", "", ""},
         .addressAndContactInfoList = QList{RukOrderCustomerAddresscontactInformation{1, "1 Main St", "", "Northvale"}},
         .contactPersonsList = QList{RukOrderContactPersonInformation{"Bo", "Dale", "555-0101", "bo@nv.example"}}});
    // The reply is one row whose jsonReturnString column holds the order as JSON text, so it is
    // JSON inside JSON.
    const ordered_json rows =
        ordered_json::array({{{"jsonReturnString", RukOrderCache::entryText(northvale).toStdString()}}});
    const QString procedure = RukStoresService::kStoreByIdProcedure;
    grant({RukOrderSession::kRightStoreNV});
    for (const bool readable : {false, true}) {
        SCOPED_TRACE(readable ? "store read" : "store lookup failed");
        box(kBoxStoreOrderCache).clear();
        cache(storeOrder(0, 0)); // a store order without a store yet
        if (readable) {
            gateway->answer(procedure, RecordingOrderGateway::rows(json::writeCompactText(rows)));
        } else {
            gateway->answer(procedure, RecordingOrderGateway::failure("SP-500", "down"));
        }
        // Needed in each turn because the session reads the cache and the store's data while it is
        // being built.
        rebuilt();
        const RukOrderModel order = value();
        // The store and its ship method are preset whether or not the lookup succeeds; only the
        // data that comes with the store depends on it.
        EXPECT_EQ(order.stellmarkStoreId, 1);
        EXPECT_EQ(order.shipMethodId, 1);
        ASSERT_FALSE(gateway->callsTo(procedure).isEmpty());
        // The last call is checked because those of the earlier turn are still recorded.
        EXPECT_EQ(gateway->callsTo(procedure).back().jsonText, R"({"ID":1})");
        if (readable) {
            EXPECT_EQ(order.customerInfo, northvale.customerInfo);
            EXPECT_EQ(order.addressAndContactInfoList, northvale.addressAndContactInfoList);
            EXPECT_EQ(order.contactPersonsList, northvale.contactPersonsList);
        } else {
            EXPECT_EQ(order.customerInfo, RukOrderCustomerInformation::empty());
            EXPECT_TRUE(order.addressAndContactInfoList.isEmpty());
        }
        EXPECT_EQ(entry(), RukOrderCache::entryText(order));
    }
}

TEST_F(OrderSessionTest, BuildAsksForShipDatesTwiceAndTakesTheFirstAllowedDate) {
    grantAll();
    cache(storeOrder(1, 1).copyWith({.shipDate = july(16, 9)}));
    const RukOrderModel order = (built(), value());

    const QList<RecordingOrderGateway::Call> calls = gateway->callsTo(kShipDates);
    ASSERT_EQ(calls.size(), 2);
    // The first query names only the customer type and the store; the second adds the ship method
    // and the order type.
    EXPECT_EQ(calls[0].jsonText, R"({"OrderInputDate":"2025-07-14","customertypeId":1,"stellmarkstoreId":1})");
    EXPECT_EQ(calls[1].jsonText, R"({"OrderInputDate":"2025-07-14","customertypeId":1,"stellmarkstoreId":1,)"
                                 R"("shipMethodId":1,"orderTypeId":0})");
    EXPECT_EQ(order.shipDate, july(15)); // the cached 16 July is allowed, yet not kept
    ASSERT_EQ(order.cartAllowedShipDates.size(), 3);
    EXPECT_EQ(order.cartAllowedShipDates[2].fullDate, july(17));
}

// Without allowed dates the cached 16 July is not kept either: the ship date becomes the fixture
// clock's 14 July, 10:00.
TEST_F(OrderSessionTest, FailedShipDateQueriesLeaveTheCurrentTime) {
    grantAll();
    cache(storeOrder(1, 1).copyWith({.shipDate = july(16, 9)}));
    gateway->answer(kShipDates, RecordingOrderGateway::failure("NET-408", "timeout"));
    const RukOrderModel order = (built(), value());
    EXPECT_EQ(order.shipDate, july(14, 10));
    EXPECT_TRUE(order.cartAllowedShipDates.isEmpty());
}

TEST_F(OrderSessionTest, DatesWithoutFullDateTakeTheirDayAtMidnight) {
    grantAll();
    // 30 February does not exist, so that row is dropped and only 21 July remains, which also
    // becomes the ship date.
    gateway->answer(kShipDates, RecordingOrderGateway::rows(R"([{"Year":2025,"Month":7,"Day":21},)"
                                                            R"({"Year":2025,"Month":2,"Day":30}])"));
    const RukOrderModel order = (built(), value());
    ASSERT_EQ(order.cartAllowedShipDates.size(), 1);
    EXPECT_EQ(order.cartAllowedShipDates[0].fullDate, july(21));
    EXPECT_EQ(order.shipDate, july(21));
    EXPECT_EQ(entry(), RukOrderCache::entryText(order));
}

TEST_F(OrderSessionTest, AnUnreadableEntryIsDroppedWithOneWarning) {
    grantAll();
    box(kBoxStoreOrderCache).put(kUserKey, QStringLiteral("{not json"));
    // Counts the cache's warnings, leaving out those whose log line repeats the stored text. The
    // count thus rises only for a warning that does not show the entry's content.
    const auto warnings = [] {
        qsizetype n = 0;
        for (const AppLogEntry& entry : AppLogNotifier::instance().entries()) {
            n += entry.level == AppLogLevel::warning && entry.tag == "RukOrderCache" &&
                 !entry.toLogLine().contains("not json");
        }
        return n;
    };
    // The log belongs to the whole process and may hold earlier warnings, so only the difference
    // is checked.
    const qsizetype before = warnings();
    const RukOrderModel order = (built(), value());
    EXPECT_EQ(order.customerTypeId, 0);
    EXPECT_TRUE(order.products.isEmpty());
    EXPECT_EQ(warnings(), before + 1);
    // The unreadable text has been replaced by the new order, so the next build finds a valid
    // entry.
    EXPECT_EQ(entry(), RukOrderCache::entryText(order));
}

} // namespace
} // namespace qv::test
