/*
 * Checks three tracking records: how they are read from JSON maps, written back, judged complete
 * and turned into a line of display text. Reading uses tables of inputs with the expected record
 * or the key that must be blamed. The validity tables run hasValidData and displayText on the same
 * record, since both depend on the same choice of fields: a lot number or a date in one type, the
 * carcass type and part codes in another. Round trips through toJson and fromMap show that no
 * field is lost.
 */
#include "core/models/non_ruk_tracking_model.h"
#include "core/models/product_production_code_model.h"
#include "core/models/read_case.h"
#include "core/models/ruk_carcass_model.h"

#include <gtest/gtest.h>

using namespace qv;
using qv::test::fails;
using qv::test::j;
using qv::test::keysOf;

TEST(ProductProductionCodeModel, ReadingRulesAndCopyWith) {
    const ProductProductionCodeModel code{"A", "05", "P12", "B7"};
    // All four fields are required strings. The day is text so that "05" keeps its leading zero;
    // the number 5 is refused instead of being turned into "5".
    qv::test::expectReads<ProductProductionCodeModel>(
        {
            {j(R"({"month":"A","day":"05","productCode":"P12","batchNumber":"B7"})"), code},
            fails<ProductProductionCodeModel>(j(R"({"month":"A","day":"05","productCode":"P12"})"),
                                              "batchNumber"),
            fails<ProductProductionCodeModel>(
                j(R"({"month":"A","day":5,"productCode":"P12","batchNumber":"B7"})"), "day"),
            fails<ProductProductionCodeModel>(
                j(R"({"month":null,"day":"05","productCode":"P12","batchNumber":"B7"})"), "month"),
        },
        ProductProductionCodeModel::fromMap);
    EXPECT_EQ(ProductProductionCodeModel::fromMap(code.toJson()), code);
    EXPECT_EQ(code.copyWith({.batchNumber = QStringLiteral("B8")}),
              (ProductProductionCodeModel{"A", "05", "P12", "B8"}));
    EXPECT_EQ(ProductProductionCodeModel::empty(), (ProductProductionCodeModel{"", "", "", ""}));
}

TEST(NonRUKTrackingModel, ReadingRules) {
    // Any field may be missing and then has its value from empty(), but a field that is present
    // must have the right kind: "1" and 1.5 are no integers, and a lot number of 9 is not turned
    // into text.
    qv::test::expectReads<NonRUKTrackingModel>(
        {
            {j("{}"), NonRUKTrackingModel::empty()},
            {j(R"({"selectionType":1,"productionDateType":2,"dateDescription":"d","selectedDate":"2024-03-05",
                  "serialLotNumber":"L-9"})"),
             NonRUKTrackingModel{1, 2, "d", "2024-03-05", "L-9"}},
            fails<NonRUKTrackingModel>(j(R"({"selectionType":"1"})"), "selectionType"),
            fails<NonRUKTrackingModel>(j(R"({"productionDateType":1.5})"), "productionDateType"),
            fails<NonRUKTrackingModel>(j(R"({"serialLotNumber":9})"), "serialLotNumber"),
        },
        NonRUKTrackingModel::fromMap);
    const NonRUKTrackingModel lot{1, 0, "", "", "L-9"};
    EXPECT_EQ(keysOf(lot.toJson()),
              (std::vector<std::string>{"selectionType", "productionDateType", "dateDescription",
                                        "selectedDate", "serialLotNumber"}));
    EXPECT_EQ(NonRUKTrackingModel::fromMap(lot.toJson()), lot);
}

TEST(NonRUKTrackingModel, ValidityAndDisplayText) {
    // selectionType decides first. With 1 only serialLotNumber counts, so an empty lot is invalid
    // even beside a full date. With 0 productionDateType picks the field: 1 and 2 use
    // selectedDate, 9 uses dateDescription, and 0 has no text and is invalid whatever else is
    // filled. displayText does not ask for validity, so {0, 1, "", "", ""} is invalid yet still
    // gives the bare prefix "Prod: ".
    const struct {
        NonRUKTrackingModel record;
        bool valid;
        const char* text;
    } cases[] = {
        {{1, 2, "x", "2024-03-05", "L-9"}, true, "L-9"}, // a lot number ignores the date fields
        {{1, 2, "x", "2024-03-05", ""}, false, ""},
        {{0, 0, "x", "2024-03-05", "L-9"}, false, ""},
        {{0, 9, "frozen on arrival", "", ""}, true, "Other: frozen on arrival"},
        {{0, 9, "", "2024-03-05", ""}, false, "Other: "},
        {{0, 2, "", "2024-03-05", ""}, true, "BB: 2024-03-05"},
        {{0, 1, "", "2024-03-05", ""}, true, "Prod: 2024-03-05"},
        {{0, 1, "", "", ""}, false, "Prod: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(json::writeCompact(c.record.toJson()));
        EXPECT_EQ(c.record.hasValidData(), c.valid);
        EXPECT_EQ(c.record.displayText(), QString::fromUtf8(c.text));
    }
}

TEST(RUKCarcassModel, ReadingRules) {
    // The two weights accept integers, so 600 reads as 600.0, but a string or a boolean fails. The
    // reverse is not allowed: brCoolerId is an integer and refuses 31.0. A null selectedPartCode
    // reads like a missing one.
    qv::test::expectReads<RUKCarcassModel>(
        {
            {j("{}"), RUKCarcassModel::empty()},
            {j(R"({"weightInLbs":600})"), RUKCarcassModel::empty().copyWith({.weightInLbs = 600.0})},
            {j(R"({"carcassType":"Beef","weightInLbs":612.24,"capturedWeight":150,"brCoolerId":31,"selectedPartCode":null})"),
             RUKCarcassModel::empty().copyWith({.carcassType = QStringLiteral("Beef"),
                                                .weightInLbs = 612.24,
                                                .capturedWeight = 150.0,
                                                .brCoolerId = 31})},
            fails<RUKCarcassModel>(j(R"({"weightInLbs":"600"})"), "weightInLbs"),
            fails<RUKCarcassModel>(j(R"({"capturedWeight":true})"), "capturedWeight"),
            fails<RUKCarcassModel>(j(R"({"brCoolerId":31.0})"), "brCoolerId"),
            fails<RUKCarcassModel>(j(R"({"serialNumber":123})"), "serialNumber"),
        },
        RUKCarcassModel::fromMap);
}

TEST(RUKCarcassModel, WritesKeysInOrderAndReadsBack) {
    // The values stand in the order of the keys listed below. Each is filled, so a field dropped
    // in writing or reading would make the round trip unequal.
    const RUKCarcassModel carcass{"Beef", "2024-03-01", "S1", 612.24, "C9", "K3", 150.0, 31, "SDE", "FRN"};
    EXPECT_EQ(keysOf(carcass.toJson()),
              (std::vector<std::string>{"carcassType", "slaughterDate", "serialNumber", "weightInLbs",
                                        "customNumber", "carcassNumber", "capturedWeight", "brCoolerId",
                                        "sourcePartCode", "selectedPartCode"}));
    EXPECT_EQ(RUKCarcassModel::fromMap(json::parse(json::writeCompact(carcass.toJson()))), carcass);
}

TEST(RUKCarcassModel, ValidityAndDisplayText) {
    // Starting point for the beef and bison cases: it is valid with an empty carcass number, so
    // each change below tests one requirement by itself. The display text rounds the weight to one
    // decimal, 612.24 to 612.2.
    const RUKCarcassModel beefSide{"Beef", "2024-03-01", "S1", 612.24, "", "", 150.0, 31, "SDE", "FRN"};
    // Has no serial number, captured weight, cooler or part and is still valid, because this type
    // is judged by its carcass number, slaughter date and weight.
    const RUKCarcassModel pork{"Pork", "2024-03-01", "", 85.0, "", "K3", 0.0, 0, "", ""};
    // Passing QString() to copyWith sets the field to empty; it does not mean "leave as it is". A
    // source part of SDE or CCS needs a chosen part, while HND does not. The chosen part is
    // checked only for being filled: XYZ is valid, but its name is left out of the text. Unlike
    // NonRUKTrackingModel, an invalid record here shows no text at all.
    const struct {
        const char* name;
        RUKCarcassModel record;
        bool valid;
        const char* text;
    } cases[] = {
        {"beef side, front chosen", beefSide, true, "Beef · Front · 612.2 lbs"},
        {"beef side, no part chosen", beefSide.copyWith({.selectedPartCode = QString()}), false, ""},
        {"whole carcass needs a part",
         beefSide.copyWith({.sourcePartCode = QStringLiteral("CCS"), .selectedPartCode = QString()}), false,
         ""},
        {"hind quarter needs no part",
         beefSide.copyWith({.sourcePartCode = QStringLiteral("HND"), .selectedPartCode = QString()}), true,
         "Beef · 612.2 lbs"},
        {"unlisted part shows no name", beefSide.copyWith({.selectedPartCode = QStringLiteral("XYZ")}), true,
         "Beef · 612.2 lbs"},
        {"bison without serial",
         beefSide.copyWith({.carcassType = QStringLiteral("Bison"), .serialNumber = QString()}), false, ""},
        {"beef without captured weight", beefSide.copyWith({.capturedWeight = 0.0}), false, ""},
        {"type is case sensitive",
         beefSide.copyWith({.carcassType = QStringLiteral("beef"), .carcassNumber = QString()}), false, ""},
        {"pork needs only a carcass number", pork, true, "Pork · 85.0 lbs"},
        {"pork without carcass number", pork.copyWith({.carcassNumber = QString()}), false, ""},
        {"no slaughter date", pork.copyWith({.slaughterDate = QString()}), false, ""},
        {"no weight", pork.copyWith({.weightInLbs = 0.0}), false, ""},
        {"negative weight", pork.copyWith({.weightInLbs = -1.0}), false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.record.hasValidData(), c.valid);
        EXPECT_EQ(c.record.displayText(), QString::fromUtf8(c.text));
    }
}

TEST(RUKCarcassModel, PartCodes) {
    EXPECT_EQ(RUKCarcassModel::partName("CCS"), "Whole Carcass");
    EXPECT_EQ(RUKCarcassModel::partName("HND"), "Hind");
    // Codes match by exact letter case. An unknown or empty code gives nullopt rather than an
    // empty name, which lets displayText leave the part out.
    EXPECT_EQ(RUKCarcassModel::partName("ccs"), std::nullopt);
    EXPECT_EQ(RUKCarcassModel::partName(""), std::nullopt);
    EXPECT_EQ(RUKCarcassModel::partCodes().size(), 4);
    // These two source codes are the ones for which hasValidData asks for a selectedPartCode. For
    // FRN, and for no source code at all, no choice is needed.
    EXPECT_TRUE(RUKCarcassModel::_needsPartSelector("CCS"));
    EXPECT_TRUE(RUKCarcassModel::_needsPartSelector("SDE"));
    EXPECT_FALSE(RUKCarcassModel::_needsPartSelector("FRN"));
    EXPECT_FALSE(RUKCarcassModel::_needsPartSelector(""));
}
