/*
 * Checks the demo back end through the client's own services: catalogue search, product details,
 * stores, ship dates, saving and listing orders, and menu rights. Replies pass through rowsOf(),
 * which expects status 1, and are then parsed into the client's models, so both the data and its
 * JSON shape are tested. Expected dates rest on the fixture's fixed day, 2025-07-11.
 */
#include "demo_store_orders_fixture.h"

#include "core/network/api_gateway.h"
#include "core/utils/ccommon.h"
#include "features/orders/data/ruk_stores_service.h"
#include "features/store_orders/data/ruk_store_facade.h"
#include "features/store_orders/providers/ruk_order_cache.h"
#include "support/run_task.h"

#include <QSet>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

TEST_F(DemoStoreOrdersTest, CatalogueIsSearchedByTextAndAreaInPages) {
    QList<RUKStoreProductModel> all;
    // Three pages of 20 allow up to 60 products, of which at least 36 must come back.
    for (int page = 1; page <= 3; ++page) {
        all << search({{"paging_page", page}, {"paging_limit", 20}, {"CustomerTypeID", 1}, {"SearchKey", ""},
                       {"SearchSelectedInventory", {"1", "2", "3", "4"}}});
    }
    ASSERT_GE(all.size(), 36);
    QSet<qint64> areas;
    int short_ = 0;
    int later = 0;
    for (const RUKStoreProductModel& p : all) {
        areas.insert(p.inventoryTypeId);
        short_ += p.stockQty < 5.0;
        // Year-month-day text sorts in date order, so a plain string comparison finds the dates
        // after the fixed day. Products without a date are not counted.
        later += !p.nearestAvailableShipDate.isEmpty() && p.nearestAvailableShipDate > "2025-07-11";
        EXPECT_TRUE(p.hasScanOption) << p.name.toStdString();
    }
    EXPECT_EQ(areas, (QSet<qint64>{1, 2, 3, 4}));
    EXPECT_GE(short_, 5);
    EXPECT_GE(later, 5);

    // The capitals in the key show that the case of the search text does not matter. Inventory "0"
    // is none of the areas 1 to 4 found above, yet the search must still return rows.
    const auto hams = search({{"paging_page", 1}, {"paging_limit", 20}, {"CustomerTypeID", 2}, {"SearchKey", "HAM"},
                              {"SearchSelectedInventory", {"0"}}});
    ASSERT_FALSE(hams.isEmpty());
    for (const RUKStoreProductModel& p : hams) {
        EXPECT_TRUE(p.name.contains("ham", Qt::CaseInsensitive)) << p.name.toStdString();
    }
    const auto freezer = search({{"paging_page", 1}, {"paging_limit", 20}, {"CustomerTypeID", 1}, {"SearchKey", ""},
                                 {"SearchSelectedInventory", {"2"}}});
    ASSERT_FALSE(freezer.isEmpty());
    for (const RUKStoreProductModel& p : freezer) {
        EXPECT_EQ(p.inventoryTypeId, 2);
    }
}

TEST_F(DemoStoreOrdersTest, EveryProductHasADetailWithScanOptions) {
    // A null inventory selection is accepted as well, and the limit of 100 fetches the products in
    // one page.
    const auto all = search({{"paging_page", 1}, {"paging_limit", 100}, {"SearchSelectedInventory", nullptr}});
    RukStoreFacade facade;
    for (const RUKStoreProductModel& p : all) {
        SCOPED_TRACE(p.name.toStdString());
        const RUKOrderItemDetailModel detail = runTask(facade.getRUKOrderItemDetail(p.id, 1));
        EXPECT_EQ(detail.name, p.name);
        // Both parts may be absent, so they are checked before the lines below dereference them.
        ASSERT_TRUE(detail.scanOptionList && detail.inventoryProductInfo);
        EXPECT_FALSE(detail.scanOptionList->isEmpty());
        // Stock and ship date must match the search row, so that list and detail do not contradict
        // each other.
        EXPECT_EQ(detail.inventoryProductInfo->StockQty, p.stockQty);
        EXPECT_EQ(detail.nearestAvailableShipDate, p.nearestAvailableShipDate);
    }
}

TEST_F(DemoStoreOrdersTest, StoresAndTheTenWeekdaysAfterTheOrderDate) {
    RukStoreFacade facade;
    struct Case {
        qint64 id;
        QString name;
    };
    for (const Case& c : QList<Case>{{1, "Northvale"}, {2, "Kelloway"}}) {
        SCOPED_TRACE(c.name.toStdString());
        const ordered_json rows = rowsOf(runTask(facade.getRUKStoreByID(c.id)));
        // The row carries the store as JSON text inside a JSON field, which is why it is parsed a
        // second time.
        const RukOrderModel store = RukOrderModel::fromJson(json::parse(rows.at(0).at("jsonReturnString").get<std::string>()));
        EXPECT_EQ(store.customerInfo->companyName, c.name);
        EXPECT_EQ(store.addressAndContactInfoList.size(), 1);
        EXPECT_EQ(store.contactPersonsList.size(), 1);
    }
    // The demo has no store 3, and the reply says so with status 0.
    EXPECT_EQ(runTask(facade.getRUKStoreByID(3)).bresp.status, 0);

    const QList<DateModel> dates = DateModel::fromJsonList(rowsOf(runTask(service.loadAllowedOrderShipDates(
        R"({"OrderInputDate":"2025-07-11","customertypeId":1,"stellmarkstoreId":1})"))));
    // The order date is a Friday and does not count itself: 14 to 18 July gives five days and 21
    // to 25 July the other five.
    ASSERT_EQ(dates.size(), 10);
    EXPECT_EQ(dates.first().fullDate, DateTime::fromParts(2025, 7, 14));
    EXPECT_EQ(dates.last().fullDate, DateTime::fromParts(2025, 7, 25));
    for (const DateModel& d : dates) {
        EXPECT_LE(d.fullDate->weekday(), 5);
    }
}

TEST_F(DemoStoreOrdersTest, SavedOrdersAreListedByStatusAndReadById) {
    const auto lines = search({{"paging_page", 1}, {"paging_limit", 2}, {"SearchSelectedInventory", {"3"}}});
    const RukOrderModel order = RukOrderModel::empty().copyWith(
        {.customerTypeId = 2, .customerInfo = RukOrderCustomerInformation{0, "", "Dana", "Moss"}, .products = lines});
    // The same order without its lines must be turned down, so the later saves succeed because of
    // the products.
    EXPECT_EQ(runTask(service.rukNewOrderSave(RukOrderCache::entryText(order.copyWith({.products = QList<RUKStoreProductModel>{}})))).bresp.code,
              "VAL-001");
    const auto listed = [this](const char* filter) {
        return RukOrderModel::fromJsonList(rowsOf(runTask(service.loadOrdersList(
            QString(R"({"paging_page":1,"paging_limit":30,"orderStatusFilter":%1})").arg(filter)))));
    };
    // value(0) yields a default order if nothing has been placed yet, so an empty list does no
    // harm. The total covers all matching orders, not just the 30 on this page.
    const qint64 placedBefore = listed("[1]").value(0).totalRecordCount;
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(runTask(service.rukNewOrderSave(RukOrderCache::entryText(order))).bresp.status, 1);
    }

    // Newest first, ahead of the demo orders placed before the run.
    const QList<RukOrderModel> placed = listed("[1]");
    ASSERT_GE(placed.size(), 2);
    // The later save has the higher ID and comes first.
    EXPECT_GT(placed[0].id, placed[1].id);
    EXPECT_NE(placed[0].referenceNumber, placed[1].referenceNumber);
    // Measured against the earlier total, so the check does not depend on how many demo orders
    // exist: 4 before would mean 6 now.
    EXPECT_EQ(placed[0].totalRecordCount, placedBefore + 2);
    // The order was saved with a first and a last name but no company, and the list joins the two.
    EXPECT_EQ(placed[0].customerName, "Dana Moss");
    EXPECT_EQ(placed[1].customerName, "Dana Moss");
    for (const RukOrderModel& order : listed("[5]")) {
        EXPECT_EQ(order.orderStatus, 5);
    }

    // Reads the older of the two new orders, so a reply that just returned the newest would fail.
    const QList<RukOrderModel> read = RukOrderModel::fromJsonList(
        rowsOf(runTask(service.rukOrderSelectByID(QString(R"({"ID":%1})").arg(placed[1].id)))));
    ASSERT_EQ(read.size(), 1);
    EXPECT_EQ(read[0].referenceNumber, placed[1].referenceNumber);
    EXPECT_EQ(read[0].products.size(), 2);
}

TEST_F(DemoStoreOrdersTest, TheStoreClerkMayCreateOrdersForStoreOneOnly) {
    const ordered_json body{{"JSONString", R"({"ProfileCode":"NV_STORE_CLERK","MenuCategoryCode":"ORM"})"}};
    const ApiResult reply =
        runTask(ApiGateway::instance()->postJson(body, CCommon::getRUKAPI("/Authenticate/ProfileMenuAccess/")));
    QMap<QString, bool> create;
    for (const ordered_json& row : rowsOf(reply)) {
        create[QString::fromStdString(row.at("MenuCode").get<std::string>())] = row.at("hasCreate").get<bool>();
    }
    EXPECT_TRUE(create.value("ORM_ORDER_ACCESS_STORE_NV"));
    // The default of true makes a missing row fail the check: the right has to be listed and
    // denied, not merely left out.
    EXPECT_FALSE(create.value("ORM_ORDER_ACCESS_STORE_KLO", true));
    EXPECT_FALSE(create.value("ORM_ORDER_ACCESS_CUSTOMER", true));
    EXPECT_TRUE(create.value("ORM_ORDER_MAIN_PAGE"));
}

} // namespace
} // namespace qv::test
