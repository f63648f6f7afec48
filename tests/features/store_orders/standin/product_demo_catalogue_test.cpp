/*
 * Searches the products of one storage area at a time, then reads the item detail of the first one
 * found. The area's name must stand on every product of the search, and the detail's stock must
 * agree with the search's.
 */
#include "demo_store_orders_fixture.h"
#include "features/store_orders/data/ruk_store_facade.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

// The storage-area codes the search page sends name the areas its segments show, and the item
// detail keeps a product's stock under the field of its area.
TEST_F(DemoStoreOrdersTest, AreaCodesMatchTheirNamesAndTheStockOfTheirArea) {
    struct Case {
        const char* code;
        QString name;
        // Pointer to the member that holds this area's stock, so one loop can read a different
        // field for each case. It is null for Fresh Meat, which has no field to compare here.
        std::optional<QString> InventoryProductInfo::* stock;
    };
    const QList<Case> cases{{"4", "Dry Storage", &InventoryProductInfo::StockQTY_DryStorage},
                            {"3", "Frozen Products", &InventoryProductInfo::StockQTY_Freezer},
                            {"2", "Cooler Products", &InventoryProductInfo::StockQTY_Cooler},
                            {"1", "Fresh Meat", nullptr}};
    RukStoreFacade facade;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const auto found = search({{"paging_page", 1}, {"paging_limit", 50}, {"CustomerTypeID", 1}, {"SearchKey", ""},
                                   {"SearchSelectedInventory", {c.code}}});
        ASSERT_FALSE(found.isEmpty());
        for (const RUKStoreProductModel& p : found) {
            EXPECT_EQ(p.inventoryTypeName, c.name) << p.name.toStdString();
        }
        const RUKOrderItemDetailModel detail = runTask(facade.getRUKOrderItemDetail(found.first().id, 1));
        ASSERT_TRUE(detail.inventoryProductInfo);
        EXPECT_EQ(detail.productTypeID, 1);
        EXPECT_EQ(detail.inventoryProductInfo->SupplierName, "RUK");
        if (c.stock) {
            // The detail keeps stock as optional text and the search as a number, hence the
            // conversion before comparing.
            EXPECT_EQ((*detail.inventoryProductInfo.*c.stock)->toDouble(), found.first().stockQty);
        }
    }
}

} // namespace
} // namespace qv::test
