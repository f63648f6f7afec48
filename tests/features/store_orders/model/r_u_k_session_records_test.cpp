/*
 * Covers two small records: an order log entry, which cannot be read without a valid creation
 * date, and the state of a product view, which has a default for every field. Both readers accept
 * either number form and cut fractions for whole-number fields, but refuse text in place of a
 * number. The log entry is checked through single rows and lists, the view state also through its
 * text form, equality and hash.
 */
#include "core/models/read_case.h"
#include "features/orders/model/r_u_k_order_session_model.h"
#include "features/orders/model/r_u_k_product_view_session.h"
#include "features/store_orders/model/order_samples.h"

#include <gtest/gtest.h>

using namespace qv;
using qv::test::fails;
using qv::test::j;

namespace {

// Kept as a fragment so that row() can add the required date to whatever keys a case supplies.
const char* const kCreated = R"("createdDate":"2025-01-02T03:04:05.000")";

// The comma is added only when there are other keys; row("") gives an object holding just the
// date.
ordered_json row(const std::string& keys) {
    return json::parse("{" + keys + (keys.empty() ? "" : ",") + kCreated + "}");
}

// The record that row("") must produce: the date from the fragment and defaults elsewhere. The two
// dates have to be changed together.
RUKOrderSessionModel logRow() {
    RUKOrderSessionModel entry;
    entry.createdDate = DateTime::fromParts(2025, 1, 2, 3, 4, 5);
    return entry;
}

} // namespace

TEST(RUKOrderSessionModel, ReadingRules) {
    const auto base = logRow();
    // Whole-number fields take 3.0 as 3 and cut 7.9 to 7. The dataJson value stays text and is not
    // parsed. A date without a time means midnight, while a missing, null or unreadable date fails
    // the row.
    qv::test::expectReads<RUKOrderSessionModel>(
        {
            {row(""), base},
            {row(R"("sessionTypeID":3.0,"id":7.9,"orderStatus":null)"), base.copyWith({.id = 7, .sessionTypeID = 3})},
            {row(R"("remarks":null,"ReferenceNumber":"R-1","dataJson":"{}")"),
             base.copyWith({.referenceNumber = QStringLiteral("R-1"), .dataJson = QStringLiteral("{}")})},
            {j(R"({"createdDate":"2025-01-02"})"), base.copyWith({.createdDate = DateTime::fromParts(2025, 1, 2)})},
            fails<RUKOrderSessionModel>(j(R"({"sessionTypeID":3})"), "createdDate"),
            fails<RUKOrderSessionModel>(j(R"({"createdDate":"yesterday"})"), "createdDate"),
            fails<RUKOrderSessionModel>(j(R"({"createdDate":null})"), "createdDate"),
            fails<RUKOrderSessionModel>(row(R"("orderID":"3")"), "orderID"),
            fails<RUKOrderSessionModel>(row(R"("remarks":5)"), "remarks"),
        },
        RUKOrderSessionModel::fromJson);

    // The second row lacks its date, and that rejects the whole list, including the good first
    // row.
    EXPECT_THROW(RUKOrderSessionModel::fromJsonList(ordered_json::array({row(""), j(R"({"id":2})")})), JsonReadError);
    // 6 milliseconds and 7 microseconds are written as the six digits 006007, so the round trip
    // loses nothing.
    const auto entry = base.copyWith({.createdDate = DateTime::fromParts(2025, 1, 2, 3, 4, 5, 6, 7)});
    EXPECT_EQ(entry.toJson()["createdDate"], "2025-01-02T03:04:05.006007");
    EXPECT_EQ(RUKOrderSessionModel::fromJsonList(ordered_json::array({entry.toJson()})),
              QList<RUKOrderSessionModel>{entry});
}

TEST(RUKProductViewSession, ReadingRules) {
    // An absent quantity reads as 0.0, which differs from empty(), where it is 1.0.
    const RUKProductViewSession none{false, 0, std::nullopt, 0.0};
    // The selected id 5.6 is cut to 5, and the whole number 2 is accepted as the real 2.0.
    ordered_json withOption = j(R"({"hasScanOption":true,"selectedScanOptionID":5.6,"enteredQuantity":2})");
    withOption["selectedScanOption"] = qv::test::caseOption().toJson();
    qv::test::expectReads<RUKProductViewSession>(
        {
            {j("{}"), none},
            {j(R"({"enteredQuantity":null,"selectedScanOption":null})"), none},
            {withOption, RUKProductViewSession{true, 5, qv::test::caseOption(), 2.0}},
            fails<RUKProductViewSession>(j(R"({"hasScanOption":1})"), "hasScanOption"),
            fails<RUKProductViewSession>(j(R"({"enteredQuantity":"2"})"), "enteredQuantity"),
            fails<RUKProductViewSession>(j(R"({"selectedScanOptionID":"5"})"), "selectedScanOptionID"),
            fails<RUKProductViewSession>(j(R"({"selectedScanOption":"x"})"), "selectedScanOption"),
        },
        RUKProductViewSession::fromMap);
}

TEST(RUKProductViewSession, TextFormEqualityAndHash) {
    const auto blank = RUKProductViewSession::empty();
    // toJson gives text here, not a JSON object, so reading it back takes a parse first.
    EXPECT_EQ(blank.toJson(),
              R"({"hasScanOption":false,"selectedScanOptionID":0,"selectedScanOption":null,"enteredQuantity":1.0})");
    EXPECT_EQ(RUKProductViewSession::fromMap(json::parse(blank.toJson())), blank);
    const RUKProductViewSession chosen{true, 5, qv::test::caseOption(), 3.0};
    EXPECT_EQ(RUKProductViewSession::fromMap(json::parse(chosen.toJson())), chosen);
    // Text that is not JSON and JSON that is not an object both end in the same error type, so
    // callers need one handler.
    EXPECT_THROW(RUKProductViewSession::fromMap(json::parse(QStringLiteral("not json"))), JsonReadError);
    EXPECT_THROW(RUKProductViewSession::fromMap(json::parse(QStringLiteral("[]"))), JsonReadError);

    EXPECT_EQ(blank.toString(), "RUKProductViewSession(hasScanOption: false, selectedScanOptionID: 0, "
                                "selectedScanOption: null, enteredQuantity: 1.0)");
    // Only the start is compared, which leaves the nested option's own text form out of this test.
    EXPECT_TRUE(chosen.toString().startsWith("RUKProductViewSession(hasScanOption: true, selectedScanOptionID: 5,"));

    // Equality looks inside the option: a different Name is enough to make two states unequal.
    EXPECT_NE(chosen, chosen.copyWith({.selectedScanOption = qv::test::caseOption().copyWith({.Name = "Box"})}));
    EXPECT_EQ(qHash(chosen), qHash(RUKProductViewSession::fromMap(json::parse(chosen.toJson()))));
    // 0.0 and -0.0 compare equal but differ in their bits. Equal keys must have equal hashes, or a
    // hash lookup could miss an entry, so both zeros have to hash alike.
    EXPECT_EQ(qHash(blank.copyWith({.enteredQuantity = 0.0})), qHash(blank.copyWith({.enteredQuantity = -0.0})));
    EXPECT_EQ(blank.copyWith({.enteredQuantity = 0.0}), blank.copyWith({.enteredQuantity = -0.0}));
}
