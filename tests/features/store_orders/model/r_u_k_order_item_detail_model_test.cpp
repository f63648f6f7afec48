/*
 * Pins how item details and their nested inventory record are read from and written to JSON.
 * Expected records start from what an empty row gives and change the fields a case is about, so an
 * unexpected change elsewhere also fails. Reading is strict about number and flag types but
 * accepts two spellings of the tracking keys and nested values held as text. The writing test then
 * checks key names, nulls and a full round trip.
 */
#include "core/models/read_case.h"
#include "features/store_orders/model/order_samples.h"
#include "features/store_orders/model/r_u_k_order_item_detail_model.h"

#include <gtest/gtest.h>

using namespace qv;
using qv::test::fails;
using qv::test::j;
using qv::test::keysOf;

namespace {

// What a row without any key reads as: id, name and option list present but blank.
RUKOrderItemDetailModel absentRow() {
    return {.id = 0, .name = QString(), .scanOptionList = QList<ProductScanOptionModel>{}};
}

// Takes a change function so that a case names just the fields that differ from an absent row.
template <typename Change> RUKOrderItemDetailModel detailWith(Change change) {
    auto detail = absentRow();
    change(detail);
    return detail;
}

// Starts from a default record, which is also what an empty inventory object reads as.
template <typename Change> InventoryProductInfo inventoryWith(Change change) {
    InventoryProductInfo info;
    change(info);
    return info;
}

// Serves values built in code, such as a sample option's JSON, which a raw text literal cannot
// hold.
ordered_json withKey(const char* key, ordered_json value) {
    ordered_json row = ordered_json::object();
    row[key] = std::move(value);
    return row;
}

} // namespace

TEST(RUKOrderItemDetailModel, ReadingRules) {
    // The same option list is read once as an array and once as compact JSON text; both must give
    // the same record.
    const auto options = ordered_json::array({qv::test::caseOption().toJson()});
    const auto oneOption = detailWith([](auto& d) { d.scanOptionList = QList{qv::test::caseOption()}; });
    // For the tracking keys the capitalised spelling wins, so 4 beats 1, but a null there gives
    // way to the lower-case key. Types are not converted: 7.0 is refused as an ID, "4" as a kind
    // and 1 as a flag. An error inside a nested row names the inner key, here ProductID, not the
    // list that holds it.
    qv::test::expectReads<RUKOrderItemDetailModel>(
        {
            {j("{}"), absentRow()},
            {j(R"({"IsProcessedProduct":null,"isProcessedProduct":2})"),
             detailWith([](auto& d) { d.isProcessedProduct = 2; })},
            {j(R"({"IsProcessedProduct":4,"isProcessedProduct":1})"),
             detailWith([](auto& d) { d.isProcessedProduct = 4; })},
            {j(R"({"ProductionCode":"P1","productionCode":"P2"})"),
             detailWith([](auto& d) { d.productionCode = "P1"; })},
            {j(R"({"ProductionCode":null,"productionCode":"P2"})"),
             detailWith([](auto& d) { d.productionCode = "P2"; })},
            {withKey("ScanOptionList", options), oneOption},
            {withKey("ScanOptionList", json::writeCompact(options)), oneOption},
            {j(R"({"InventoryProductInfo":"{\"StockQty\":12.0}","IsEnabled":true,"ID":7})"), detailWith([](auto& d) {
                 d.id = 7;
                 d.isEnabled = true;
                 // The nested record arrives as a string and is parsed in turn; its 12.0 needs the
                 // fraction, as the plain 12 in the last failing case shows.
                 d.inventoryProductInfo = inventoryWith([](auto& i) { i.StockQty = 12.0; });
             })},
            fails<RUKOrderItemDetailModel>(j(R"({"ID":7.0})"), "ID"),
            fails<RUKOrderItemDetailModel>(j(R"({"IsProcessedProduct":"4"})"), "IsProcessedProduct"),
            fails<RUKOrderItemDetailModel>(j(R"({"IsEnabled":1})"), "IsEnabled"),
            fails<RUKOrderItemDetailModel>(j(R"({"ScanOptionList":[{"ID":1}]})"), "ProductID"),
            fails<RUKOrderItemDetailModel>(j(R"({"InventoryProductInfo":{"StockQty":12}})"), "StockQty"),
        },
        RUKOrderItemDetailModel::fromJson);
}

TEST(InventoryProductInfo, ReadingRules) {
    // Similar names do not share a type: StockQty is a real and refuses 12, StockQTY_Freezer is
    // text and refuses 0, and Is_inFreezer takes the integer 1. A null counts as absent, while a
    // date that cannot be parsed is an error instead of a blank.
    qv::test::expectReads<InventoryProductInfo>(
        {
            {j("{}"), InventoryProductInfo{}},
            {j(R"({"ID":null,"StockQty":12.0,"StockQTY_Freezer":"3","Is_inFreezer":1})"), inventoryWith([](auto& i) {
                 i.StockQty = 12.0;
                 i.StockQTY_Freezer = "3";
                 i.Is_inFreezer = 1;
             })},
            {j(R"({"CreatedDate":"2025-02-03T04:05:06.000"})"),
             inventoryWith([](auto& i) { i.CreatedDate = DateTime::fromParts(2025, 2, 3, 4, 5, 6); })},
            {j(R"({"IsProcessedProduct":null,"isProcessedProduct":3,"productionCode":"P2"})"),
             inventoryWith([](auto& i) {
                 // Null in the capitalised key does not end the search; the lower-case key
                 // supplies the 3.
                 i.isProcessedProduct = 3;
                 i.productionCode = "P2";
             })},
            fails<InventoryProductInfo>(j(R"({"StockQTY_Freezer":0})"), "StockQTY_Freezer"),
            fails<InventoryProductInfo>(j(R"({"StockQty":12})"), "StockQty"),
            fails<InventoryProductInfo>(j(R"({"CreatedDate":"x"})"), "CreatedDate"),
            fails<InventoryProductInfo>(j(R"({"SupplierID":4})"), "SupplierID"),
            fails<InventoryProductInfo>(j(R"({"RUKUnitID":4.0})"), "RUKUnitID"),
        },
        InventoryProductInfo::fromJson);
}

TEST(RUKOrderItemDetailModel, WritesLowerCaseTrackingKeysAndNulls) {
    // The row is read with capitalised tracking keys and written with lower-case ones. Reading
    // accepts both, so written rows can be read back.
    const auto read = RUKOrderItemDetailModel::fromJson(j(R"({"IsProcessedProduct":4,"ProductionCode":"P1"})"));
    const auto written = read.toJson();
    EXPECT_EQ(keysOf(written),
              (std::vector<std::string>{"ID", "Name", "ScanOptionList", "InventoryProductInfo", "SelectedScanOptionID",
                                        "InventoryTypeID", "CategoryID", "ProductTypeID", "ProductCode",
                                        "AnimalCategory", "IsEnabled", "NearestAvailableShipDate",
                                        "NextAvailableShipDate", "isProcessedProduct", "productionCode"}));
    EXPECT_EQ(written["isProcessedProduct"], 4);
    EXPECT_EQ(written["productionCode"], "P1");

    // An empty detail writes null for its id and name, whereas a row read without those keys holds
    // 0 and a blank name. The option list is written as an array even when it has no entries.
    const auto blank = RUKOrderItemDetailModel::empty().toJson();
    EXPECT_TRUE(blank["ID"].is_null() && blank["Name"].is_null() && blank["InventoryProductInfo"].is_null());
    EXPECT_EQ(blank["ScanOptionList"], ordered_json::array());

    const auto info = inventoryWith([](auto& i) {
        i.ID = 3;
        i.StockQty = 5.0;
        // Milliseconds and microseconds are set so that the round trip at the end would reveal
        // lost precision.
        i.CreatedDate = DateTime::fromParts(2025, 2, 3, 4, 5, 6, 7, 8);
        i.productionCode = "P1";
    });
    const auto infoJson = info.toJson();
    // Unset fields are still written, as null, so the number of keys does not depend on which
    // values are filled.
    EXPECT_EQ(infoJson.size(), 37u);
    EXPECT_EQ(keysOf(infoJson).back(), "productionCode");
    EXPECT_TRUE(infoJson["Code"].is_null());
    // The fraction must be kept: written as 5, the value would be refused by this record's own
    // reader.
    EXPECT_EQ(infoJson["StockQty"].dump(), "5.0");
    EXPECT_EQ(InventoryProductInfo::fromJson(json::parse(json::writeCompact(infoJson))), info);
}
