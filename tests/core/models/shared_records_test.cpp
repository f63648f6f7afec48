/*
 * Checks how small record types read themselves from JSON, write themselves back and are looked up
 * by id or name. Reading cases are tables that pair a JSON value with the record it must give or,
 * through fails, with the key the error must name; expectReads runs a table against the type's
 * reading function. Written records are compared as compact JSON text, so key order and number
 * format count as much as the values. The scan option tests share one complete row, which helpers
 * rebuild and change by a single key, so that a failed read comes from that key alone.
 */
#include "core/models/bar_code_scan_result_model.h"
#include "core/models/date_model.h"
#include "core/models/dropdown_item_model.h"
#include "core/models/em_priority_level.h"
#include "core/models/image_upload_model.h"
#include "core/models/product_scan_option_model.h"
#include "core/models/read_case.h"
#include "core/models/ruk_unit_types.h"

#include <gtest/gtest.h>

using namespace qv;
using qv::test::fails;
using qv::test::j;
using qv::test::keysOf;

TEST(DateModel, ReadingRules) {
    // The last three values are what a missing or null FullDate, Title and Description must read
    // as: no date and two empty texts.
    const DateModel march5{2024, 3, 5, std::nullopt, "", ""};
    const auto at = DateTime::fromParts(2024, 3, 5, 8, 30);
    // Year, Month and Day must be present as JSON integers: "3" as text fails, and so does 5.0,
    // although it is a whole number. The other three keys may be missing or null, but a value of
    // the wrong kind still fails instead of falling back to the default.
    qv::test::expectReads<DateModel>(
        {
            {j(R"({"Year":2024,"Month":3,"Day":5})"), march5},
            {j(R"({"Year":2024,"Month":3,"Day":5,"FullDate":null,"Title":null,"Description":null})"), march5},
            {j(R"({"Year":2024,"Month":3,"Day":5,"FullDate":"2024-03-05T08:30:00","Title":"Ship","Description":"d"})"),
             march5.copyWith(
                 {.fullDate = at, .title = QStringLiteral("Ship"), .description = QStringLiteral("d")})},
            fails<DateModel>(j(R"({"Month":3,"Day":5})"), "Year"),
            fails<DateModel>(j(R"({"Year":2024,"Month":"3","Day":5})"), "Month"),
            fails<DateModel>(j(R"({"Year":2024,"Month":3,"Day":5.0})"), "Day"),
            fails<DateModel>(j(R"({"Year":2024,"Month":3,"Day":5,"FullDate":"tomorrow"})"), "FullDate"),
            fails<DateModel>(j(R"({"Year":2024,"Month":3,"Day":5,"FullDate":20240305})"), "FullDate"),
            fails<DateModel>(j(R"({"Year":2024,"Month":3,"Day":5,"Title":1})"), "Title"),
        },
        DateModel::fromJson);
}

TEST(DateModel, WritingNeedsTheFullDate) {
    // A time read without milliseconds is written with them: 08:30:00 comes out as 08:30:00.000,
    // so written text need not match the text it was read from.
    const DateModel date{2024, 3, 5, DateTime::fromParts(2024, 3, 5, 8, 30), "Ship", ""};
    EXPECT_EQ(
        json::writeCompact(date.toJson()),
        R"({"Year":2024,"Month":3,"Day":5,"FullDate":"2024-03-05T08:30:00.000","Title":"Ship","Description":""})");
    // A date without FullDate can be read but not written: toJson throws the same error type as
    // reading does, naming the key. ADD_FAILURE is reached only when nothing is thrown.
    try {
        DateModel{2024, 3, 5}.toJson();
        ADD_FAILURE() << "wrote a date without its full date";
    } catch (const JsonReadError& e) {
        EXPECT_EQ(e.key(), "FullDate");
    }
}

TEST(DateModel, ListKeepsOrderAndFailsOnABadRow) {
    const auto list =
        DateModel::fromJsonList(j(R"([{"Year":2024,"Month":3,"Day":5},{"Year":2024,"Month":3,"Day":6}])"));
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[1].day, 6);
    // One bad row fails the whole list; it is not skipped, so a caller never gets a shortened
    // list. An object in place of the array fails too.
    EXPECT_THROW(DateModel::fromJsonList(j(R"([{"Year":2024,"Month":3,"Day":5},7])")), JsonReadError);
    EXPECT_THROW(DateModel::fromJsonList(j("{}")), JsonReadError);
}

TEST(DropdownItemModel, ReadingRules) {
    // Text, Value and ID take numbers and booleans as well and keep them as text: 12 becomes "12",
    // 2.5 becomes "2.5" and true becomes "true". Only isSelected is strict, where neither 1 nor
    // "true" passes for a boolean. Missing and null both give the empty text or false.
    qv::test::expectReads<DropdownItemModel>(
        {
            {j("{}"), DropdownItemModel{"", "", "", false}},
            {j(R"({"Text":"Room A","Value":"A","ID":12,"isSelected":true})"),
             DropdownItemModel{"Room A", "A", "12", true}},
            {j(R"({"Text":null,"Value":true,"ID":2.5,"isSelected":null})"),
             DropdownItemModel{"", "true", "2.5", false}},
            fails<DropdownItemModel>(j(R"({"isSelected":1})"), "isSelected"),
            fails<DropdownItemModel>(j(R"({"isSelected":"true"})"), "isSelected"),
        },
        DropdownItemModel::fromJson);
    // The ID goes out as a string, even for a record whose ID was read as the number 12.
    EXPECT_EQ(json::writeCompact(DropdownItemModel{"Room A", "A", "12", true}.toJson()),
              R"({"Text":"Room A","Value":"A","ID":"12","isSelected":true})");
}

TEST(EMPriorityLevel, IdsLabelsAndLookupByName) {
    EXPECT_EQ(EMPriorityLevel::labels(), (QStringList{"Low", "Medium", "High", "Critical"}));
    EXPECT_EQ(EMPriorityLevel(EMPriorityLevel::critical).id(), 4);
    // Lookup ignores letter case. A name that matches no level, the empty one included, gives
    // medium without an error, so a caller cannot tell an unknown name from a real "Medium".
    const struct {
        const char* name;
        EMPriorityLevel level;
    } cases[] = {{"HIGH", EMPriorityLevel::high},
                 {"low", EMPriorityLevel::low},
                 {"Critical", EMPriorityLevel::critical},
                 {"urgent", EMPriorityLevel::medium},
                 {"", EMPriorityLevel::medium}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EMPriorityLevel::fromName(c.name), c.level);
    }
    EXPECT_EQ(EMPriorityLevel::fromName("HIGH").id(), 3);
}

TEST(RUKUnitTypes, LookupById) {
    EXPECT_EQ(RUKUnitTypes::fromID(202307004), RUKUnitTypes::kilograms);
    EXPECT_EQ(RUKUnitTypes::fromID(202307009), RUKUnitTypes::pounds);
    EXPECT_EQ(RUKUnitTypes::fromID(202506017), RUKUnitTypes::basket);
    // Both of these ids give none and neither throws, so the result alone does not tell which id
    // was looked up.
    EXPECT_EQ(RUKUnitTypes::fromID(202402028), RUKUnitTypes::none);
    EXPECT_EQ(RUKUnitTypes::fromID(0), RUKUnitTypes::none);
    EXPECT_EQ(RUKUnitTypes::values().size(), 18);
    EXPECT_EQ(RUKUnitTypes::values().front(), RUKUnitTypes::none);
}

TEST(ImageUploadModel, WritesAbsentFieldsAsNull) {
    // Fields without a value are written as null and keep their place, so the set of keys is the
    // same for an empty and a filled record.
    EXPECT_EQ(json::writeCompact(ImageUploadModel::empty().toJson()),
              R"({"bresp":{"Status":2,"Code":"","Message":""},"base64String":null,"bytesImage":null,)"
              R"("fileName":null,"fileType":null,"hasDescription":null,"description":null})");
    // Bytes are written as unsigned numbers: ff d8 becomes [255,216], not a pair of negative
    // values. hasDescription is left unset although description is filled, which shows that one is
    // not derived from the other.
    const ImageUploadModel picture{.bresp = BaseResult{1, "", ""},
                                   .base64String = QStringLiteral("/9j/"),
                                   .bytesImage = QByteArray("\xff\xd8", 2),
                                   .fileName = QStringLiteral("a.jpg"),
                                   .fileType = QStringLiteral("jpeg"),
                                   .description = QStringLiteral("front")};
    EXPECT_EQ(json::writeCompact(picture.toJson()),
              R"({"bresp":{"Status":1,"Code":"","Message":""},"base64String":"/9j/","bytesImage":[255,216],)"
              R"("fileName":"a.jpg","fileType":"jpeg","hasDescription":null,"description":"front"})");
    EXPECT_EQ(picture.copyWith({.hasDescription = true}).hasDescription, true);
    EXPECT_EQ(picture.copyWith({.hasDescription = true}).fileName, picture.fileName);
}

TEST(BarCodeScanResultModel, Writes) {
    EXPECT_EQ(json::writeCompact(BarCodeScanResultModel{"QR_CODE", "abc"}.toJson()),
              R"({"Type":"QR_CODE","BarCode":"abc"})");
}

namespace {

// The row has the exact form toJson writes, because the round trip compares against it whole: a
// CreatedDate without milliseconds would read well but not compare equal. Quantity and
// PrePackedQty carry a decimal point because the reader refuses integers there.
ordered_json scanOptionRow() {
    return j(
        R"({"ID":3,"ProductID":40,"OptionUnitID":202307001,"OptionUnitName":"PIECES","OptionUnitSymbol":"pcs",
        "Name":"Box of 12","Description":"","Quantity":12.0,"isAvailableForCustomer":1,"PerQTYUnitID":202307009,
        "PerQTYUnitName":"POUNDS","PerQTYUnitSymbol":"lbs","isPrePacked":0,"PrePackedQty":0.0,
        "PrePackedUnitID":202307009,"PrePackedUnitName":"POUNDS","PrePackedUnitSymbol":"lbs",
        "PrePackedMeasurementType":1,"CreatedDate":"2024-03-05T08:30:00.000","CreatedBy":"admin"})");
}

ordered_json scanOptionWith(const char* key, ordered_json value) {
    auto row = scanOptionRow();
    // Assigning to an existing key replaces the value where it stands, so the order of the row is
    // kept.
    row[key] = std::move(value);
    return row;
}

ordered_json scanOptionWithout(const char* key) {
    auto row = scanOptionRow();
    // Removing the key tests a missing field, which is a different case from a key that holds
    // null.
    row.erase(key);
    return row;
}

} // namespace

TEST(ProductScanOptionModel, ReadingRules) {
    const auto option = ProductScanOptionModel::fromJson(scanOptionRow());
    EXPECT_EQ(option.OptionUnitName, "PIECES");
    EXPECT_EQ(option.Quantity, 12.0);
    EXPECT_EQ(option.CreatedDate, DateTime::fromParts(2024, 3, 5, 8, 30));
    // No conversion is made between kinds: Quantity takes 5.0 but not 5, and the flag isPrePacked
    // takes an integer but not false. A null Name fails here, while DateModel reads a null Title
    // as empty.
    qv::test::expectReads<ProductScanOptionModel>(
        {
            {scanOptionWith("Quantity", 5.0), option.copyWith({.Quantity = 5.0})},
            fails<ProductScanOptionModel>(scanOptionWith("Quantity", 5), "Quantity"),
            fails<ProductScanOptionModel>(scanOptionWith("PrePackedQty", 0), "PrePackedQty"),
            fails<ProductScanOptionModel>(scanOptionWith("ID", "3"), "ID"),
            fails<ProductScanOptionModel>(scanOptionWith("isPrePacked", false), "isPrePacked"),
            fails<ProductScanOptionModel>(scanOptionWith("Name", nullptr), "Name"),
            fails<ProductScanOptionModel>(scanOptionWith("CreatedDate", "05/03/2024"), "CreatedDate"),
            fails<ProductScanOptionModel>(scanOptionWithout("CreatedBy"), "CreatedBy"),
        },
        ProductScanOptionModel::fromJson);
}

TEST(ProductScanOptionModel, WritesTheTwentyKeysInOrderAndReadsBack) {
    const auto option = ProductScanOptionModel::fromJson(scanOptionRow());
    EXPECT_EQ(keysOf(option.toJson()), keysOf(scanOptionRow()));
    EXPECT_EQ(option.toJson(), scanOptionRow());
    // Going through text also checks the number format: if 12.0 were written as 12, reading it
    // back would fail on Quantity.
    EXPECT_EQ(ProductScanOptionModel::fromJson(json::parse(json::writeCompact(option.toJson()))), option);
}
