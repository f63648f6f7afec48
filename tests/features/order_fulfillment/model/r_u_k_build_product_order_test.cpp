/*
 * Checks the JSON form of a build row in both directions, along with copyWith and list reading.
 * One fully filled row is the base: tests write it to JSON, change or drop a single key, and
 * compare the result with the matching copy or expect an error that names the key. Reading is
 * strict about number types, so the writer has to keep the fraction of real values.
 */
#include "core/models/read_case.h"
#include "features/orders/model/r_u_k_build_product_order.h"

#include <gtest/gtest.h>

using namespace qv;
using qv::test::fails;
using qv::test::keysOf;

namespace {

RUKBuildProductOrder filledRow() {
    return RUKBuildProductOrder::empty().copyWith(
        {.uuid = QStringLiteral("0f8e6a52-3c3b-4b8e-9a51-6f0c2d1e7a10"),
         .id = 11,
         .orderId = 901,
         .orderProductId = 55,
         .unitQuantity = 2.0,
         .unitId = 3,
         .price = 19.5,
         .perUnitQty = 3.0,
         .perUnitQtyUnitId = 4,
         .weightInLbs = 12.0,
         .weightInKgs = 5.44,
         .boxNumber = 2,
         .palletNumber = 1,
         .buildItemProductionCode = ProductProductionCodeModel{"05", "06", "RIB", "B7"},
         .buildItemCarcass = RUKCarcassModel::empty().copyWith({.carcassType = QStringLiteral("Beef")})});
}

// Works on the JSON rather than the model, because the model's typed fields could not hold a wrong
// type.
ordered_json rowWith(const char* key, ordered_json value) {
    ordered_json row = filledRow().toJson();
    row[key] = std::move(value);
    return row;
}

ordered_json rowWithout(const char* key) {
    ordered_json row = filledRow().toJson();
    row.erase(key);
    return row;
}

} // namespace

TEST(RUKBuildProductOrder, ReadingRules) {
    const auto row = filledRow();
    // A missing carcass or a null production code reads as its empty() value, but a missing price
    // or a null uuid fails. Reals need a fraction, so 3.0 reads and 3 fails, while boxNumber
    // refuses 2.0. An error inside a nested object names the inner key, here selectionType.
    qv::test::expectReads<RUKBuildProductOrder>(
        {
            {row.toJson(), row},
            {rowWith("perUnitQty", 3.0), row},
            {rowWithout("buildItemCarcass"), row.copyWith({.buildItemCarcass = RUKCarcassModel::empty()})},
            {rowWith("buildItemProductionCode", nullptr),
             row.copyWith({.buildItemProductionCode = ProductProductionCodeModel::empty()})},
            fails<RUKBuildProductOrder>(rowWith("perUnitQty", 3), "perUnitQty"),
            fails<RUKBuildProductOrder>(rowWith("boxNumber", 2.0), "boxNumber"),
            fails<RUKBuildProductOrder>(rowWithout("price"), "price"),
            fails<RUKBuildProductOrder>(rowWith("uuid", nullptr), "uuid"),
            fails<RUKBuildProductOrder>(rowWith("orderId", "901"), "orderId"),
            fails<RUKBuildProductOrder>(rowWith("buildItemCarcass", "{}"), "buildItemCarcass"),
            fails<RUKBuildProductOrder>(rowWith("buildItemNonRUKTracking", qv::test::j(R"({"selectionType":"1"})")),
                                        "selectionType"),
        },
        RUKBuildProductOrder::fromJson);
}

TEST(RUKBuildProductOrder, WritesRealsWithAFractionAndReadsBackEqual) {
    const auto written = filledRow().toJson();
    // The comparison is by position, so moving a key in the output breaks this test as much as
    // renaming one.
    EXPECT_EQ(keysOf(written),
              (std::vector<std::string>{"uuid", "id", "orderId", "orderProductId", "unitQuantity", "unitId", "price",
                                        "perUnitQty", "perUnitQtyUnitId", "weightInLbs", "weightInKgs", "boxNumber",
                                        "palletNumber", "buildItemProductionCode", "buildItemNonRUKTracking",
                                        "buildItemCarcass"}));
    // The fraction matters because the reader refuses a bare 3 for this key.
    EXPECT_EQ(written["perUnitQty"].dump(), "3.0");
    EXPECT_EQ(written["weightInLbs"].dump(), "12.0");

    const auto blank = RUKBuildProductOrder::empty();
    // Goes through text on purpose: JSON in memory remembers that a value is real, so only the
    // written form can lose the fraction of a zero and fail on reading.
    const auto blankText = json::writeCompact(blank.toJson());
    EXPECT_TRUE(blank.toJson()["buildItemCarcass"].is_object());
    EXPECT_EQ(RUKBuildProductOrder::fromJson(json::parse(blankText)), blank);
}

TEST(RUKBuildProductOrder, CopyWithNewWeightsKeepsTheRest) {
    const auto row = filledRow();
    const auto weighed = row.copyWith({.weightInLbs = 20.0, .weightInKgs = 9.07});
    EXPECT_EQ(weighed.weightInLbs, 20.0);
    // Putting the old weights back must give the original row, which shows that no other field
    // moved.
    EXPECT_EQ(weighed.copyWith({.weightInLbs = row.weightInLbs, .weightInKgs = row.weightInKgs}), row);
}

TEST(RUKBuildProductOrder, ListFailsWhole) {
    const auto good = filledRow().toJson();
    EXPECT_EQ(RUKBuildProductOrder::fromJsonList(ordered_json::array({good, good})).size(), 2);
    // One bad element rejects the whole list, even after a good one; no shortened list is
    // returned.
    EXPECT_THROW(RUKBuildProductOrder::fromJsonList(ordered_json::array({good, rowWith("id", 1.5)})), JsonReadError);
    EXPECT_THROW(RUKBuildProductOrder::fromJsonList(ordered_json::array({good, 7})), JsonReadError);
}
