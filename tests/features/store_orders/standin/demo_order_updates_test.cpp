/*
 * Takes demo orders through assigning, building, shipping and commenting, and checks the status
 * and the session log after the steps. The acting user is the global CCommon::currentUser, so a
 * test signs in before it acts. Successful steps lead from status 1 to 2 on the first assignment,
 * 3 on a reassignment, 4 when building starts and 5 when shipped. The view keeps the order it
 * loaded last, and several checks read that copy.
 */
#include "demo_store_orders_fixture.h"
#include "features/auth/model/mobile_user_model.h"
#include "features/orders/data/order_fulfillment_service.h"
#include "features/orders/providers/ruk_order_view.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

// The plant's actions through the order view against the demo orders, as users 101 and 102.
class DemoOrderUpdatesTest : public DemoStoreOrdersTest {
protected:
    void TearDown() override {
        // The signed-in user is global and would otherwise carry over into the next test.
        CCommon::currentUser.reset();
        DemoStoreOrdersTest::TearDown();
    }
    // Sets nothing but the ID, so the names that the tests expect for these users are not supplied
    // here.
    static void signIn(qint64 id) {
        UserInfoModel user;
        user.ID = id;
        CCommon::currentUser = user;
    }
    // A single page of up to 200 rows, so the search for an assignee does not have to turn pages.
    QList<RukOrderModel> withStatus(qint64 status) {
        return RukOrderModel::fromJsonList(rowsOf(runTask(service.loadOrdersList(
            QString(R"({"paging_page":1,"paging_limit":200,"orderStatusFilter":[%1]})").arg(status)))));
    }
    // The first demo order in `status` assigned to `userId`.
    RukOrderModel assignedTo(qint64 status, qint64 userId) {
        for (const RukOrderModel& order : withStatus(status)) {
            if (order.assignedTo == QString::number(userId)) {
                return order;
            }
        }
        // A fatal assertion cannot be used in a function that returns a value, so the failure is
        // recorded and the test goes on with an empty order.
        ADD_FAILURE() << "no demo order in status " << status << " for user " << userId;
        return RukOrderModel::empty();
    }
    // Loading goes through the view, so this also replaces what view.order() returns.
    RukOrderModel load(qint64 id) { return runTask(view.loadOrder(QString(R"({"ID":%1})").arg(id))); }
    // This bypasses the view, so its order shows the new assignee only after another load().
    ApiResult assign(qint64 orderId, qint64 userId) {
        return runTask(fulfillment.orderUpdate(
            QString(R"({"UpdateType":"Assign","OrderID":%1,"EmployeeID":%2})").arg(orderId).arg(userId)));
    }

    RukOrderView view;
    OrderFulfillmentService fulfillment;
};

TEST_F(DemoOrderUpdatesTest, DemoOrdersComeInEveryStatusWithTheirLogs) {
    for (qint64 status = 0; status <= 8; ++status) {
        SCOPED_TRACE(status);
        const QList<RukOrderModel> orders = withStatus(status);
        ASSERT_FALSE(orders.isEmpty());
        const RukOrderModel loaded = load(orders.first().id);
        EXPECT_EQ(loaded.bresp.status, 1);
        EXPECT_EQ(loaded.orderStatus, status);
        ASSERT_FALSE(loaded.orderSessionList.isEmpty());
        EXPECT_EQ(loaded.orderSessionList.first().sessionTypeID, 1);
        // The log runs from oldest to newest, and its last entry must agree with the order's own
        // status.
        EXPECT_EQ(loaded.orderSessionList.last().orderStatus, status);
        EXPECT_FALSE(loaded.products.isEmpty());
        // Statuses 0 and 1 have no assignee, while 2 to 8 must have one.
        EXPECT_EQ(loaded.assignedTo.isEmpty(), status <= 1);
    }
}

TEST_F(DemoOrderUpdatesTest, OnlyTheAssigneeStartsBuildsAndShips) {
    const RukOrderModel order = assignedTo(2, 101);
    // The log length before any action, against which the later counts are measured.
    const qint64 logged = load(order.id).orderSessionList.size();
    RUKStoreProductModel line = order.products.first();
    line.productOrderBuild =
        QList{RUKBuildProductOrder::empty().copyWith({.uuid = "row-1", .perUnitQty = 2.5})};

    signIn(102);
    const ApiResult refused = runTask(view.startBuilding(order.id));
    EXPECT_EQ(refused.bresp.status, 0);
    EXPECT_FALSE(refused.bresp.message.isEmpty());
    // Loaded again from the back end, to show that the refusal left the stored status alone.
    EXPECT_EQ(load(order.id).orderStatus, 2);

    signIn(101);
    EXPECT_EQ(runTask(view.startBuilding(order.id)).bresp.status, 1);
    EXPECT_EQ(view.order().orderStatus, 4); // reloaded
    EXPECT_EQ(view.order().orderSessionList.size(), logged + 1);

    // The order is in status 4 now, so these refusals come from the wrong user and not from an
    // order that has yet to be started.
    signIn(102);
    EXPECT_EQ(runTask(view.updateProductOrderBuildItem(line)).bresp.status, 0);
    EXPECT_EQ(view.order().products.first().productOrderBuild, QList<RUKBuildProductOrder>{});
    EXPECT_EQ(runTask(view.markAsShipped(order.id)).bresp.status, 0);

    signIn(101);
    EXPECT_EQ(runTask(view.updateProductOrderBuildItem(line)).bresp.status, 1);
    EXPECT_EQ(view.order().products.first().productOrderBuild, line.productOrderBuild);
    EXPECT_EQ(runTask(view.markAsShipped(order.id)).bresp.status, 1);
    EXPECT_EQ(view.order().orderStatus, 5);
    // Exact equality works because the fixture stops the clock.
    EXPECT_EQ(view.order().actualShipDate, DateTime::now());
    // Start, build row and shipping add one entry each; the three refused attempts add none.
    EXPECT_EQ(view.order().orderSessionList.size(), logged + 3);
}

TEST_F(DemoOrderUpdatesTest, AssigningAndCommentsAreLogged) {
    const RukOrderModel placed = withStatus(1).first();
    signIn(101);
    const ApiResult assigned = assign(placed.id, 102);
    ASSERT_EQ(assigned.bresp.status, 1);
    EXPECT_FALSE(MobileUserModel::fromJsonList(json::parse(assigned.apiResponse)).isEmpty());
    EXPECT_EQ(load(placed.id).orderStatus, 2);
    EXPECT_EQ(view.order().assignedTo, "102");
    EXPECT_EQ(view.order().assignedToName, "Jordan Reyes");
    ASSERT_EQ(assign(placed.id, 101).bresp.status, 1);
    // The order already had an assignee, so the second assignment gives 3 where the first gave 2.
    EXPECT_EQ(load(placed.id).orderStatus, 3);
    EXPECT_EQ(assign(assignedTo(5, 101).id, 102).bresp.status, 0); // shipped
    EXPECT_EQ(assign(placed.id, 999).bresp.status, 0);             // nobody

    // The comment names no author, so the ID 101 checked below has to come from the signed-in
    // user.
    const QString comment =
        QString(R"({"ReferenceNumber":"%1","orderID":%2,"Remarks":"Two cases short","sessionTypeID":3})")
            .arg(placed.referenceNumber)
            .arg(placed.id);
    EXPECT_EQ(runTask(view.orderSessionLogInsert(comment)).bresp.message, "Comment added successfully.");
    const RUKOrderSessionModel last = load(placed.id).orderSessionList.last();
    EXPECT_EQ(last.sessionTypeID, 3);
    EXPECT_EQ(last.remarks, "Two cases short");
    EXPECT_EQ(last.createdByID, "101");
    EXPECT_EQ(last.createdByName, "Avery Holt");
}

} // namespace
} // namespace qv::test
