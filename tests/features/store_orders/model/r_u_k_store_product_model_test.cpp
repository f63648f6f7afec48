/*
 * Pins how a store product row is read, written and copied. A row without a creation date takes
 * the current time, so the tests run under a fixed clock and compare whole records. Reading
 * accepts two spellings of several keys, and writing settles on one of them. The remaining tests
 * cover defaults that change on a round trip, copies that replace just the given fields, and lists
 * that fail as a whole.
 */
#include "core/models/read_case.h"
#include "features/orders/model/r_u_k_store_product_model.h"
#include "features/store_orders/model/order_samples.h"

#include <gtest/gtest.h>

using namespace qv;
using qv::test::fails;
using qv::test::j;
using qv::test::keysOf;

namespace {

// What a row without any key reads as: created at the reading time, flags false, no build rows.
RUKStoreProductModel absentProduct() {
    // empty() alone would not match such a row: its build list is unset, while reading gives a
    // list with no entries.
    return RUKStoreProductModel::empty().copyWith(
        {.isEnabled = false, .hasScanOption = false, .productOrderBuild = QList<RUKBuildProductOrder>{}});
}

// Puts a value built in code under one key, for nested options and build rows.
ordered_json productWithKey(const char* key, ordered_json value) {
    ordered_json row = ordered_json::object();
    row[key] = std::move(value);
    return row;
}

} // namespace

// The fixture sets the clock before the test body runs. Expected products must therefore be made
// inside the tests; a static one would take its creation time from the real clock and not compare
// equal.
class RUKStoreProductModelTest : public qv::test::FixedNow {};

TEST_F(RUKStoreProductModelTest, ReadingRules) {
    const auto base = absentProduct();
    // Writing a complete build row supplies the keys its reader insists on; the failing case with
    // just a uuid shows that id is one of them.
    const auto built = RUKBuildProductOrder::empty().copyWith({.uuid = QStringLiteral("b-1"), .perUnitQty = 3.0});
    const auto builtRows = ordered_json::array({built.toJson()});
    // The spelling ending in ID wins, so type 2 beats 9, and a null there falls through to the
    // other spelling. Creation dates stay text, which is why "not parsed" is accepted but the
    // number 7 is not. The two quantities differ: stockQty turns 5 into 5.0, while enteredQuantity
    // refuses a plain 2. Build rows may come as an array or as JSON text, but an object is an
    // error.
    qv::test::expectReads<RUKStoreProductModel>(
        {
            {j("{}"), base},
            {j(R"({"inventoryTypeID":3,"categoryID":12})"), base.copyWith({.inventoryTypeId = 3, .categoryId = 12})},
            {j(R"({"categoryId":12})"), base.copyWith({.categoryId = 12})},
            {j(R"({"productTypeID":2,"productTypeId":9})"), base.copyWith({.productTypeId = 2})},
            {j(R"({"productTypeID":null,"productTypeId":9,"inventoryTypeId":4})"),
             base.copyWith({.inventoryTypeId = 4, .productTypeId = 9})},
            {j(R"({"createdDate":"2025-02-03T04:05:06.000"})"),
             base.copyWith({.createdDate = QStringLiteral("2025-02-03T04:05:06.000")})},
            {j(R"({"created_Date":"not parsed","createdDate":"2025-02-03T04:05:06.000"})"),
             base.copyWith({.createdDate = QStringLiteral("not parsed")})},
            {j(R"({"created_By":null,"createdBy":"ann"})"), base.copyWith({.createdBy = QStringLiteral("ann")})},
            {j(R"({"enteredQuantity":2.0,"stockQty":5})"), base.copyWith({.enteredQuantity = 2.0, .stockQty = 5.0})},
            {j(R"({"isEnabled":true,"hasScanOption":null})"), base.copyWith({.isEnabled = true})},
            {j(R"({"production_code":"P9","productRUKUnitID":3})"),
             base.copyWith({.productRUKUnitId = 3, .productionCode = QStringLiteral("P9")})},
            {productWithKey("selectedScanOption", qv::test::caseOption().toJson()),
             base.copyWith({.selectedScanOption = qv::test::caseOption()})},
            {productWithKey("productOrderBuild", builtRows),
             base.copyWith({.productOrderBuild = QList<RUKBuildProductOrder>{built}})},
            {productWithKey("productOrderBuild", json::writeCompact(builtRows)),
             base.copyWith({.productOrderBuild = QList<RUKBuildProductOrder>{built}})},
            fails<RUKStoreProductModel>(j(R"({"enteredQuantity":2})"), "enteredQuantity"),
            fails<RUKStoreProductModel>(j(R"({"inventoryTypeID":"3"})"), "inventoryTypeID"),
            fails<RUKStoreProductModel>(j(R"({"inventoryTypeID":null,"inventoryTypeId":3.0})"), "inventoryTypeId"),
            fails<RUKStoreProductModel>(j(R"({"stockQty":"5"})"), "stockQty"),
            fails<RUKStoreProductModel>(j(R"({"isEnabled":1})"), "isEnabled"),
            fails<RUKStoreProductModel>(j(R"({"created_Date":7})"), "created_Date"),
            fails<RUKStoreProductModel>(j(R"({"selectedScanOption":{"ID":5}})"), "ProductID"),
            fails<RUKStoreProductModel>(j(R"({"productOrderBuild":[{"uuid":"b"}]})"), "id"),
            fails<RUKStoreProductModel>(j(R"({"productOrderBuild":{}})"), "productOrderBuild"),
        },
        RUKStoreProductModel::fromJson);
}

TEST_F(RUKStoreProductModelTest, WritesItsOwnKeysAndRealsWithAFraction) {
    // Read under the ID spellings, the two values must come out under inventoryTypeId and
    // categoryId, which the reader also accepts.
    const auto read = RUKStoreProductModel::fromJson(j(R"({"inventoryTypeID":3,"categoryID":12,"stockQty":5})"));
    const auto written = read.toJson();
    EXPECT_EQ(keysOf(written),
              (std::vector<std::string>{
                  "id", "name", "inventoryTypeId", "inventoryTypeName", "inventoryTypeSeq", "categoryId",
                  "categoryName", "categorySequence", "productTypeId", "productCode", "productRUKUnitID",
                  "productRUKUnitName", "productRUKUnitSymbol", "animalCategory", "isEnabled", "createdDate",
                  "createdBy", "sequence", "recordNumber", "prodImageThumbURL", "hasScanOption",
                  "selectedScanOptionID", "selectedScanOption", "enteredQuantity", "productOrderBuild", "orderUUID",
                  "isProcessedProduct", "isProcessedAnimalCategory", "production_code", "nearestAvailableShipDate",
                  "nextAvailableShipDate", "stockQty"}));
    EXPECT_EQ(written["inventoryTypeId"], 3);
    EXPECT_EQ(written["categoryId"], 12);
    EXPECT_EQ(written["stockQty"].dump(), "5.0");
    // The fraction matters even for zero, since reading enteredQuantity refuses a number written
    // without one.
    EXPECT_EQ(written["enteredQuantity"].dump(), "0.0");
    // The row had no date, so this is the fixed clock's time: 400 milliseconds and 500
    // microseconds become 400500.
    EXPECT_EQ(written["createdDate"], "2025-04-01T10:20:30.400500");
    EXPECT_EQ(written["productOrderBuild"], ordered_json::array());

    // An unset build list is written as null and read back as an empty list, so an empty product
    // does not return unchanged. The expected copy allows for that one difference.
    const auto blank = RUKStoreProductModel::empty();
    EXPECT_TRUE(blank.toJson()["productOrderBuild"].is_null());
    EXPECT_EQ(RUKStoreProductModel::fromJson(blank.toJson()),
              blank.copyWith({.productOrderBuild = QList<RUKBuildProductOrder>{}}));
}

TEST_F(RUKStoreProductModelTest, CopyWithKeepsWhatIsNotGiven) {
    const auto chosen = RUKStoreProductModel::empty().copyWith(
        {.hasScanOption = true, .selectedScanOptionID = 5, .selectedScanOption = qv::test::caseOption()});
    // Giving just the quantity must leave the flag and the nested option in place.
    const auto copy = chosen.copyWith({.enteredQuantity = 4.0});
    EXPECT_TRUE(copy.hasScanOption);
    EXPECT_EQ(copy.selectedScanOption, qv::test::caseOption());
    EXPECT_EQ(copy.enteredQuantity, 4.0);
    // A given 0.0 counts as a value, not as an omission: it takes the quantity from 4.0 back to
    // zero, and the copy equals the product it came from.
    EXPECT_EQ(copy.copyWith({.enteredQuantity = 0.0}), chosen);
}

TEST_F(RUKStoreProductModelTest, ListFailsWhole) {
    // Two valid rows show that the list form works, so the failure below comes from the text id
    // "2" alone. No partial list with the first product is returned.
    EXPECT_EQ(RUKStoreProductModel::fromJsonList(j(R"([{"id":1},{"id":2}])")).size(), 2);
    EXPECT_THROW(RUKStoreProductModel::fromJsonList(j(R"([{"id":1},{"id":"2"}])")), JsonReadError);
}
