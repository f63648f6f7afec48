/*
 * Builds an order from one product found by the fixture's search and saves it through the service,
 * once for each ship date. The reply's status and message show where the service draws the line
 * between a closed and an open date.
 */
#include "features/store_orders/providers/ruk_order_cache.h"
#include "features/store_orders/standin/demo_store_orders_fixture.h"

namespace qv::test {
namespace {

TEST_F(DemoStoreOrdersTest, NewOrderSaveRefusesAShipDateThatHasGoneBy) {
    const auto lines = search({{"paging_page", 1}, {"paging_limit", 1}});
    ASSERT_EQ(lines.size(), 1);
    struct Case {
        DateTime shipDate;
        qint64 status;
        QString message;
    };
    // The line falls at midnight: 23:59 on 10 July 2025 is refused with status 0, while 00:00 on
    // 11 July, one minute later, is accepted with status 1.
    for (const Case& c : {Case{DateTime::fromParts(2025, 7, 10, 23, 59), 0, "Ship date closed"},
                          Case{DateTime::fromParts(2025, 7, 11), 1, ""},
                          Case{DateTime::fromParts(2025, 7, 14), 1, ""}}) {
        SCOPED_TRACE(c.shipDate.toIso8601().toStdString());
        RukOrderModel order = RukOrderModel::empty().copyWith(
            {.customerTypeId = 1, .stellmarkStoreId = 1, .shipMethodId = 1, .products = lines});
        order.shipDate = c.shipDate;
        const ApiResult reply = runTask(service.rukNewOrderSave(RukOrderCache::entryText(order)));
        EXPECT_EQ(reply.bresp.status, c.status);
        // The message is compared for the refusal alone, so the empty texts of the accepted cases
        // are never checked.
        if (c.status == 0) {
            EXPECT_EQ(reply.bresp.message, c.message);
        }
    }
}

} // namespace
} // namespace qv::test
