/*
 * Pins how an order is read from JSON, written back and copied. The tests build the order they
 * expect with copyWith over a known base and compare whole objects, so a field that moves without
 * being named in a case fails that case. absentOrder is the base for reads, filledOrder the
 * subject of the round trip and copy tests, and throughText carries an order through compact text
 * and back. Failing reads are listed in the same table as the good ones, each with a name the
 * error is checked against.
 */
#include "core/models/read_case.h"
#include "features/orders/model/ruk_order_model.h"
#include "features/store_orders/model/order_samples.h"

#include <gtest/gtest.h>

using namespace qv;
using qv::test::fails;
using qv::test::j;
using qv::test::keysOf;

namespace {

// What a row without any key reads as: the three creator texts come back as "", never absent.
RukOrderModel absentOrder() {
    // A QString() given here counts as a given value and replaces the absent one, while a field
    // left out of the braces keeps what RukOrderModel{} holds.
    return RukOrderModel{}.copyWith({.createdBy = QString(), .createdByID = QString(), .createdChannel = QString()});
}

// Two lines of the same product 40 differ only in uuid and quantity, so the uuid is what tells
// them apart within one order.
RUKStoreProductModel line(const char* uuid, double quantity) {
    return RUKStoreProductModel::empty().copyWith({.id = 40,
                                                   .name = QStringLiteral("Ribeye"),
                                                   .inventoryTypeId = 2,
                                                   .categoryId = 8,
                                                   .productTypeId = 1,
                                                   .createdBy = QStringLiteral("ann"),
                                                   .selectedScanOptionID = 5,
                                                   .selectedScanOption = qv::test::caseOption(),
                                                   .enteredQuantity = quantity,
                                                   .productOrderBuild = QList<RUKBuildProductOrder>{},
                                                   .orderUUID = QString::fromLatin1(uuid),
                                                   .stockQty = 4.0});
}

// An order with every part filled, as a saved and cached order would be.
RukOrderModel filledOrder() {
    // createdBy is not among the fields given, so it keeps the null of empty(), and a round trip
    // turns that null into "". The ship date carries 123 milliseconds and 456 microseconds, so
    // losing either part on the way would show.
    return RukOrderModel::empty().copyWith(
        {.bresp = BaseResult{1, "OK", "done"},
         .id = 901,
         .customerTypeId = 2,
         .customerId = 33,
         .shipMethodId = 5,
         .shipDate = DateTime::fromParts(2025, 5, 6, 7, 8, 9, 123, 456),
         .customerInfo = RukOrderCustomerInformation{1, "Acme Meats", "Ana", "Lee"},
         .addressAndContactInfoList = QList<RukOrderCustomerAddresscontactInformation>{{1, "1 Main St", "", "Reno",
                                                                                       "NV", "USA", "89501", "555",
                                                                                       "a@b.c"}},
         .contactPersonsList = QList<RukOrderContactPersonInformation>{{"Bo", "Ray", "556", "bo@b.c"}},
         .deliveryDate = QStringLiteral("2025-05-07"),
         .cartAllowedShipDates = QList<DateModel>{{2025, 5, 6, DateTime::fromParts(2025, 5, 6), "Tue", ""}},
         .products = QList<RUKStoreProductModel>{line("u-1", 2.0), line("u-2", 0.5)},
         .orderViewSession = RUKProductViewSession{true, 5, qv::test::caseOption(), 3.0},
         .orderSessionList = QList<RUKOrderSessionModel>{{1, "R-1", 901, 1, 0, "made", "7",
                                                         DateTime::fromParts(2025, 5, 1, 9, 0, 0, 0, 1), "{}", "Ann"}},
         .searchKey = QStringLiteral("rib"),
         .selectedCustomerTypeID = 2,
         .selectedOrderProductID = 40,
         .selectedInventories = QStringList{"1", "4"},
         .createdByID = QStringLiteral("7"),
         .createdChannel = QStringLiteral("QvMobile"),
         .orderStatus = 2,
         .fulfillmentStatus = 1,
         .itemCount = 2,
         .codeSequence = QStringLiteral("S1"),
         .referenceNumber = QStringLiteral("ORD-901"),
         .totalRecordCount = 12,
         .assignedTo = QStringLiteral("7"),
         .assignedToName = QStringLiteral("Ann"),
         .assignedDate = DateTime::fromParts(2025, 5, 2, 8, 0),
         .selectedClientId = 33,
         .saveClientOnOrderCreate = true,
         .priority = 3,
         .actualShipDate = DateTime::fromParts(2025, 5, 6, 15, 30),
         .actualShippedByID = 8,
         .sourceOrderID = 900,
         .customerName = QStringLiteral("Acme Meats")});
}

RukOrderModel throughText(const RukOrderModel& order) {
    // Going through text and not just through the JSON value puts number formatting and string
    // escaping under test too.
    return RukOrderModel::fromJson(json::parse(json::writeCompact(order.toJson())));
}

} // namespace

// RukOrderModel::empty() takes its ship date from the clock, so a literal can be expected for it
// only while the time is held still.
class RukOrderModelTest : public qv::test::FixedNow {};

// A missing key and a null read alike. The ids and priority tried here take a fraction and cut it,
// 3.9 to 3 and 2.7 to 2, but refuse text such as "3"; orderStatus refuses even 2.0.
// saveClientOnOrderCreate is true for 1 and true, while the texts "1" and "true" leave it false
// without an error.
TEST_F(RukOrderModelTest, ReadingRules) {
    // Dates differ by field: "soon" as actualShipDate and "x" as createdDate read as absent, while
    // an impossible shipDate such as "2025-13-40" fails the read. A value that is not text, such
    // as the 5 given for actualShipDate, fails as well.
    const RukOrderModel base = absentOrder();
    // The text read for this selection names only enteredQuantity, so the flag falls back to
    // false, the option id to 0 and the option itself to absent.
    const auto selection = RUKProductViewSession{false, 0, std::nullopt, 2.0};
    // Nested parts may arrive as JSON text inside a string: customerInfo and contactPersonsList do
    // so here, and selectedInventories is read both as text and as a plain array. orderViewSession
    // is stricter, since a bare {} fails and the text has to hold an object, not "[1]". An error
    // inside a nested part is expected under the inner key, such as hasScanOption, but text that
    // does not parse is expected under the outer one, such as products.
    qv::test::expectReads<RukOrderModel>(
        {
            {j("{}"), base},
            {j(R"({"id":null,"customerInfo":null,"products":null,"bresp":null,"orderViewSession":null})"), base},
            {j(R"({"selectedClientId":3.9,"sourceOrderID":15.0,"priority":2.7})"),
             base.copyWith({.selectedClientId = 3, .priority = 2, .sourceOrderID = 15})},
            {j(R"({"actualShipDate":"soon","createdDate":"x","assignedDate":"2025-01-02T03:04:05.000"})"),
             base.copyWith({.assignedDate = DateTime::fromParts(2025, 1, 2, 3, 4, 5)})},
            {j(R"({"shipDate":"2025-05-06"})"), base.copyWith({.shipDate = DateTime::fromParts(2025, 5, 6)})},
            {j(R"({"customerInfo":"{\"isCompany\":1.9,\"companyName\":\"A\",\"firstName\":null,\"lastName\":\"\"}"})"),
             base.copyWith({.customerInfo = RukOrderCustomerInformation{1, "A", "", ""}})},
            {j(R"({"selectedInventories":"[\"1\",\"4\"]"})"), base.copyWith({.selectedInventories = QStringList{"1", "4"}})},
            {j(R"({"selectedInventories":["2"]})"), base.copyWith({.selectedInventories = QStringList{"2"}})},
            {j(R"({"saveClientOnOrderCreate":1})"), base.copyWith({.saveClientOnOrderCreate = true})},
            {j(R"({"saveClientOnOrderCreate":true})"), base.copyWith({.saveClientOnOrderCreate = true})},
            {j(R"({"saveClientOnOrderCreate":"1"})"), base},
            {j(R"({"saveClientOnOrderCreate":"true"})"), base},
            {j(R"({"orderViewSession":"{\"enteredQuantity\":2}"})"), base.copyWith({.orderViewSession = selection})},
            {j(R"({"contactPersonsList":"[{\"firstName\":\"Bo\"}]"})"),
             base.copyWith({.contactPersonsList = QList<RukOrderContactPersonInformation>{{"Bo", "", "", ""}}})},
            {j(R"({"customerName":"Acme","bresp":{"Status":1,"Code":"","Message":"ok"}})"),
             base.copyWith({.bresp = BaseResult{1, "", "ok"}, .customerName = QStringLiteral("Acme")})},
            fails<RukOrderModel>(j(R"({"assignedTo":7})"), "assignedTo"),
            fails<RukOrderModel>(j(R"({"selectedClientId":"3"})"), "selectedClientId"),
            fails<RukOrderModel>(j(R"({"priority":"2"})"), "priority"),
            fails<RukOrderModel>(j(R"({"orderStatus":2.0})"), "orderStatus"),
            fails<RukOrderModel>(j(R"({"shipDate":"2025-13-40"})"), "shipDate"),
            fails<RukOrderModel>(j(R"({"actualShipDate":5})"), "actualShipDate"),
            fails<RukOrderModel>(j(R"({"orderViewSession":{}})"), "orderViewSession"),
            fails<RukOrderModel>(j(R"({"orderViewSession":"[1]"})"), "orderViewSession"),
            fails<RukOrderModel>(j(R"({"orderViewSession":"{\"hasScanOption\":1}"})"), "hasScanOption"),
            fails<RukOrderModel>(j(R"({"cartAllowedShipDates":5})"), "cartAllowedShipDates"),
            fails<RukOrderModel>(j(R"({"products":"[{\"enteredQuantity\":2}]"})"), "enteredQuantity"),
            fails<RukOrderModel>(j(R"({"products":"not json"})"), "products"),
            fails<RukOrderModel>(j(R"({"selectedInventories":["1",4]})"), "selectedInventories"),
            fails<RukOrderModel>(j(R"({"customerInfo":{"isCompany":"1"}})"), "isCompany"),
            fails<RukOrderModel>(j(R"({"orderSessionList":[{"id":1}]})"), "createdDate"),
            fails<RukOrderModel>(j("[]"), "RukOrderModel"),
        },
        RukOrderModel::fromJson);
}

// Spells the blank values out as literals. The {} case in the table above compares with
// RukOrderModel{}, so a changed default would move both sides there and be noticed only here.
TEST_F(RukOrderModelTest, EmptyRowReadsBlank) {
    const auto order = RukOrderModel::fromJson(j("{}"));
    EXPECT_EQ(order.id, 0);
    EXPECT_EQ(order.referenceNumber, "");
    // Some texts stay absent and others turn into "": customerName is nullopt where
    // referenceNumber is empty.
    EXPECT_EQ(order.customerName, std::nullopt);
    EXPECT_EQ(order.customerInfo, std::nullopt);
    EXPECT_TRUE(order.products.isEmpty() && order.orderSessionList.isEmpty() && order.selectedInventories.isEmpty());
    EXPECT_EQ(order.shipDate, std::nullopt);
    EXPECT_EQ(order.saveClientOnOrderCreate, false);
    // Without a bresp the status is 2, not 0, and empty() writes that same 2.
    EXPECT_EQ(order.bresp.status, 2);
}

TEST_F(RukOrderModelTest, WritesEveryKeyInOrder) {
    const auto written = RukOrderModel::empty().toJson();
    // The keys are compared as a vector, so a key that is added, dropped or moved fails the test.
    EXPECT_EQ(keysOf(written),
              (std::vector<std::string>{
                  "id", "orderTypeId", "customerTypeId", "stellmarkStoreId", "customerId", "shipMethodId", "shipDate",
                  "customerInfo", "addressAndContactInfoList", "contactPersonsList", "deliveryDate",
                  "cartAllowedShipDates", "products", "searchKey", "selectedCustomerTypeID", "selectedInventories",
                  "orderViewSession", "orderSessionList", "selectedOrderProductID", "createdDate", "createdBy",
                  "createdByID", "createdChannel", "orderStatus", "fulfillmentStatus", "itemCount", "codeSequence",
                  "referenceNumber", "totalRecordCount", "assignedDate", "assignedTo", "assignedToName",
                  "selectedClientId", "saveClientOnOrderCreate", "priority", "actualShipDate", "actualShippedByID",
                  "sourceOrderID", "customerName", "bresp"}));
    // An absent value is written as null under its key; the key is not left out.
    EXPECT_TRUE(written["orderViewSession"].is_null());
    EXPECT_TRUE(written["createdBy"].is_null());
    // The fraction is written with six digits, so .4005 seconds comes out as .400500.
    EXPECT_EQ(written["shipDate"], "2025-04-01T10:20:30.400500");
    // empty() holds a blank customer, written as a plain object, whereas a row without the key
    // reads back as no customer at all.
    EXPECT_EQ(json::writeCompact(written["customerInfo"]),
              R"({"isCompany":0,"companyName":"","firstName":"","lastName":""})");
    EXPECT_EQ(json::writeCompact(written["bresp"]), R"({"Status":2,"Code":"","Message":""})");
}

// The selection goes out as a string holding JSON, which matches the reader: it refuses a bare
// object under this key.
TEST_F(RukOrderModelTest, SelectionIsNestedAsJsonText) {
    // empty() leaves the selection null, so one has to be set before there is any text to look at.
    const auto order = RukOrderModel::empty().copyWith({.orderViewSession = RUKProductViewSession::empty()});
    const auto written = order.toJson()["orderViewSession"];
    ASSERT_TRUE(written.is_string());
    // A blank selection has quantity 1.0, and the decimal point is kept although the number is
    // whole.
    EXPECT_EQ(written.get<std::string>(),
              R"({"hasScanOption":false,"selectedScanOptionID":0,"selectedScanOption":null,"enteredQuantity":1.0})");
}

TEST_F(RukOrderModelTest, RoundTripsThroughText) {
    const auto order = filledOrder();
    const auto written = order.toJson();
    EXPECT_EQ(written["shipDate"], "2025-05-06T07:08:09.123456");
    // The dumped text is compared because as JSON numbers 2 and 2.0 are equal, and a lost decimal
    // point would go unnoticed.
    EXPECT_EQ(written["products"][0]["enteredQuantity"].dump(), "2.0");
    // The null createdBy comes back as "", the one difference allowed. createdByID and
    // createdChannel were filled in, so they return unchanged.
    EXPECT_EQ(throughText(order), order.copyWith({.createdBy = QString()}));

    const auto list = RukOrderModel::fromJsonList(ordered_json::array({written, RukOrderModel::empty().toJson()}));
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0].totalRecordCount, 12);
    // One bad row fails the whole list: the valid order in front of it is not returned on its own,
    // because the id "1" is text.
    EXPECT_THROW(RukOrderModel::fromJsonList(ordered_json::array({written, j(R"({"id":"1"})")})), JsonReadError);
}

TEST_F(RukOrderModelTest, CustomerNameSurvivesTheTextByteForByte) {
    // The name mixes a two-byte UTF-8 letter, quotes, a backslash and a line break, which the
    // writer has to treat differently.
    const QString name = QString::fromUtf8("Caf\xC3\xA9 \"Nord\" \\ back\nline");
    // The three creator texts are set to "" first. Left null they would be written as null, read
    // as "" and written as "", and the last comparison of this test would fail.
    const auto order = RukOrderModel::empty().copyWith(
        {.createdBy = QString(), .createdByID = QString(), .createdChannel = QString(), .customerName = name});
    const auto text = json::writeCompact(order.toJson());
    EXPECT_NE(text.find("\"customerName\":\"Caf\xC3\xA9 \\\"Nord\\\" \\\\ back\\nline\""), std::string::npos) << text;
    const auto read = RukOrderModel::fromJson(json::parse(text));
    ASSERT_TRUE(read.customerName);
    EXPECT_EQ(read.customerName->toUtf8(), name.toUtf8());
    // Writing what was read gives the same text again, so repeated saving and loading does not
    // change it.
    EXPECT_EQ(json::writeCompact(read.toJson()), text);
}

TEST_F(RukOrderModelTest, CopyWithReplacesOnlyWhatIsGiven) {
    const auto order = filledOrder();
    // An empty list is still a given value, so it clears the products and is not taken for a field
    // left out.
    const auto copy = order.copyWith({.products = QList<RUKStoreProductModel>{}});
    EXPECT_TRUE(copy.products.isEmpty());
    // With the products put back the copy equals the source in full, which shows that no other
    // compared field was touched.
    EXPECT_EQ(copy.copyWith({.products = order.products}), order);
    EXPECT_EQ(copy.customerName, order.customerName);
}
