/*
 * Runs the store service and the facade above it against a recording gateway that returns queued
 * replies and notes what was sent. The service must hand text and replies through untouched. The
 * facade builds the request, skips the call for a zero id and decides what a failure becomes: item
 * details fall back to an empty detail, while a store lookup keeps the error as an ApiResult. A
 * reply has to be queued before the task runs, and recorded calls are cleared between cases.
 */
#include "features/orders/data/ruk_stores_service.h"
#include "features/store_orders/data/ruk_store_facade.h"
#include "support/recording_order_gateway.h"
#include "support/run_task.h"

#include <functional>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

class StoreServiceTest : public testing::Test {
protected:
    // The gateway is reached through a static instance, so it has to be set before a test runs a
    // service and cleared afterwards, or the next test would inherit it.
    void SetUp() override { ApiGateway::setInstance(gateway); }
    void TearDown() override {
        gateway->releaseAll();
        ApiGateway::setInstance(nullptr);
    }

    std::shared_ptr<RecordingOrderGateway> gateway = std::make_shared<RecordingOrderGateway>();
};

TEST_F(StoreServiceTest, EveryOperationPassesTextAndReplyThrough) {
    using Operation = QCoro::Task<ApiResult> (IRukStoresService::*)(QString);
    // Pointers to interface members let one loop drive operations that differ in nothing but their
    // procedure name.
    struct Case {
        Operation operation;
        QString procedure;
    };
    const QList<Case> cases{
        {&IRukStoresService::loadAllowedOrderShipDates, "dbo.sp_ruk_order_getAllowedShipDate"},
        {&IRukStoresService::getStoreItemDetailSelect, "dbo.sp_mb_ruk_item_details_Select"},
        {&IRukStoresService::rukOrderSelectByID, "dbo.sp_ruk_order_view_byId"},
        {&IRukStoresService::rukNewOrderSave, "dbo.sp_ruk_orders_New_Save"},
        {&IRukStoresService::getStoreInfoByID, "dbo.sp_mb_ruk_stores_selectbyID"},
        {&IRukStoresService::rukProductsListSelect, "dbo.sp_mb_ruk_orders_searchitems"},
        {&IRukStoresService::loadOrdersList, "dbo.sp_ruk_order_list_select"},
    };
    // The uneven spacing and the 2.0 are deliberate: parsing the text and writing it again could
    // change them, and the exact comparison below would then fail.
    const QString text = QStringLiteral(R"({"ID":7, "x":[ "a" ],"q":2.0})");
    RukStoresService service;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.procedure.toStdString());
        gateway->calls.clear();
        // An error reply whose body is not a list shows that the service neither interprets the
        // status nor checks the body.
        const ApiResult reply = RecordingOrderGateway::failure("HTTP-503", "busy " + c.procedure)
                                    .copyWith({.apiResponse = "not a list", .httpStatusCode = 503});
        gateway->queue(c.procedure, {reply});
        EXPECT_EQ(runTask((service.*c.operation)(text)), reply);
        // ASSERT ends the test here on a mismatch, which keeps calls[0] from being read on an
        // empty list.
        ASSERT_EQ(gateway->calls.size(), 1);
        EXPECT_EQ(gateway->calls[0].procedure, c.procedure);
        EXPECT_EQ(gateway->calls[0].jsonText, text);
    }
}

TEST_F(StoreServiceTest, ItemDetailIsTheFirstRowOrTheEmptyDetailOfTheProduct) {
    const QString procedure = RukStoresService::kItemDetailProcedure;
    // The fallback keeps the requested product id, so a caller can still tell which product the
    // blank detail belongs to.
    RUKOrderItemDetailModel fallback = RUKOrderItemDetailModel::empty();
    fallback.id = 5;
    RUKOrderItemDetailModel first = RUKOrderItemDetailModel::empty();
    first.id = 5;
    first.name = QStringLiteral("Ham");
    // A row without ScanOptionList reads as an empty list, so the expected detail has to set one.
    first.scanOptionList = QList<ProductScanOptionModel>{};
    struct Case {
        const char* name;
        RecordingOrderGateway::Reply reply;
        RUKOrderItemDetailModel expected;
    };
    // One bad row spoils the whole reply: in "bad second row" the first row is valid, yet the text
    // id "6" in the second leads to the fallback. "integer stock" fails because StockQty must be
    // written as a real, 3.0 rather than 3.
    const QList<Case> cases{
        {"several rows", {RecordingOrderGateway::rows(R"([{"ID":5,"Name":"Ham"},{"ID":6,"Name":"Veal"}])")}, first},
        {"status 0", {RecordingOrderGateway::failure("NET-408", "timeout")}, fallback},
        {"empty list", {RecordingOrderGateway::rows("[]")}, fallback},
        {"object", {RecordingOrderGateway::rows(R"({"ID":5})")}, fallback},
        {"integer stock", {RecordingOrderGateway::rows(R"([{"ID":5,"InventoryProductInfo":{"StockQty":3}}])")}, fallback},
        {"bad second row", {RecordingOrderGateway::rows(R"([{"ID":5},{"ID":"6"}])")}, fallback},
        {"throws", {ApiResult::empty(), false, true}, fallback},
    };
    RukStoreFacade facade;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gateway->calls.clear();
        gateway->queue(procedure, c.reply);
        EXPECT_EQ(runTask(facade.getRUKOrderItemDetail(5, 2)), c.expected);
        ASSERT_EQ(gateway->calls.size(), 1);
        EXPECT_EQ(gateway->calls[0].jsonText, R"({"ID":5,"CustomerTypeID":2})");
    }

    // Product id 0 is answered without a request, so no reply is queued for it.
    gateway->calls.clear();
    RUKOrderItemDetailModel none = RUKOrderItemDetailModel::empty();
    none.id = 0;
    EXPECT_EQ(runTask(facade.getRUKOrderItemDetail(0, 2)), none);
    EXPECT_TRUE(gateway->calls.isEmpty());
}

TEST_F(StoreServiceTest, StoreByIdValidatesAndPassesTheReplyThrough) {
    const QString procedure = RukStoresService::kStoreByIdProcedure;
    const ApiResult down = RecordingOrderGateway::failure("NET-999", "no route");
    const ApiResult found = RecordingOrderGateway::rows(R"([{"jsonReturnString":"{}"}])");
    struct Case {
        const char* name;
        qint64 storeId;
        RecordingOrderGateway::Reply reply;
        ApiResult expected;
        QString sent; // empty: nothing is sent
    };
    // Unlike the item detail, a status 0 reply reaches the caller as it is. An exception is
    // replaced by the general EX9999 result, even though the queued reply holds a good row. Codes
    // and messages are compared exactly.
    const QList<Case> cases{
        {"zero", 0, {found},
         RecordingOrderGateway::failure("VAL-001", "Validation Error - StoreId connot be zero"), {}},
        {"status 0", 2, {down}, down, R"({"ID":2})"},
        {"status 1", 1, {found}, found, R"({"ID":1})"},
        {"throws", 2, {found, false, true},
         RecordingOrderGateway::failure(
             "EX9999", "An error has occured while processing the request. Please try again later."),
         R"({"ID":2})"},
    };
    RukStoreFacade facade;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gateway->calls.clear();
        // For the zero id nothing is queued, since no call should come to use it up.
        if (!c.sent.isEmpty()) {
            gateway->queue(procedure, c.reply);
        }
        EXPECT_EQ(runTask(facade.getRUKStoreByID(c.storeId)), c.expected);
        if (c.sent.isEmpty()) {
            EXPECT_TRUE(gateway->calls.isEmpty());
        } else {
            ASSERT_EQ(gateway->calls.size(), 1);
            EXPECT_EQ(gateway->calls[0].jsonText, c.sent);
        }
    }
}

} // namespace
} // namespace qv::test
