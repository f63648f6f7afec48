/*
 * Checks how a cooler row is read from JSON and what it derives from the values. Each case adds a
 * fragment to an object with a fixed ID, then expects either a JsonReadError or a row that passes
 * the case's own check. The last lines cover a bad ID, an empty object and a list reader given
 * something other than a list.
 */
#include "features/order_fulfillment/model/b_r_cooler_model.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

BRCoolerModel read(const std::string& extra) {
    // The comma is added only when there is a fragment, since a trailing one would not parse.
    return BRCoolerModel::fromJson(json::parse(std::string(R"({"ID":31)") + (extra.empty() ? "" : ",") + extra + "}"));
}

TEST(CarcassCoolerModelTest, ReadsEachKeyByItsRule) {
    struct Case {
        std::string json;
        bool fails;
        std::function<void(const BRCoolerModel&)> check = {};
    };
    // Whole-number fields refuse 77.0 and quoted digits, while real fields accept an integer such
    // as 450. Text fields turn numbers into text, and null becomes 0 or an empty string. The side
    // weight applies whenever SideNumber is not 0, even if it is 0 itself: side 1 with 0 gives 0,
    // not 500.
    const std::vector<Case> cases{
        {R"("Serial":"77")", true},
        {R"("Serial":77.0)", true},
        {R"("DaysInCooler":3.5)", true}, // dropped, but still checked
        {R"("Weight":"12")", true},
        {R"("Serial":77)", false, [](const BRCoolerModel& r) { EXPECT_EQ(r.serial, 77); }},
        {R"("SideWeight":null)", false, [](const BRCoolerModel& r) { EXPECT_EQ(r.sideWeight, 0.0); }},
        {R"("originalWeight":450)", false, [](const BRCoolerModel& r) { EXPECT_EQ(r.originalWeight, 450.0); }},
        {R"("PartCode":12)", false, [](const BRCoolerModel& r) { EXPECT_EQ(r.partCode, "12"); }},
        {R"("CarcassNumber":4521)", false, [](const BRCoolerModel& r) { EXPECT_EQ(r.carcassNumber, "4521"); }},
        {R"("BRStatus":null)", false, [](const BRCoolerModel& r) { EXPECT_EQ(r.brStatus, ""); }},
        {R"("tag_NoLiver":"yes","tag_GrassFed":true,"IsBoxed":1.0)", false, {}},
        {R"("DateLogged":"2025-02")", false, [](const BRCoolerModel& r) { EXPECT_EQ(r.slaughterDate(), "2025-02"); }},
        {R"("DateLogged":"2025-01-31T00:00:00")", false,
         [](const BRCoolerModel& r) { EXPECT_EQ(r.slaughterDate(), "2025-01-31"); }},
        {R"("SideNumber":1,"SideWeight":0,"Weight":500)", false,
         [](const BRCoolerModel& r) { EXPECT_EQ(r.effectiveWeight(), 0.0); }},
        {R"("SideNumber":0,"SideWeight":250,"Weight":500)", false,
         [](const BRCoolerModel& r) { EXPECT_EQ(r.effectiveWeight(), 500.0); }},
        {R"("SideNumber":2,"SideWeight":250.5,"Weight":500)", false,
         [](const BRCoolerModel& r) { EXPECT_EQ(r.effectiveWeight(), 250.5); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        if (c.fails) {
            EXPECT_THROW(read(c.json), JsonReadError);
            continue;
        }
        const BRCoolerModel row = read(c.json);
        EXPECT_EQ(row.id, 31);
        // A case may come without a check, and calling an empty std::function would throw.
        if (c.check) {
            c.check(row);
        }
    }
    EXPECT_THROW(BRCoolerModel::fromJson(json::parse(std::string_view(R"({"ID":5.0})"))), JsonReadError);
    // With no keys at all the row equals empty(), so even the ID may be absent, though 5.0 is
    // refused.
    EXPECT_EQ(BRCoolerModel::fromJson(json::parse(std::string_view("{}"))), BRCoolerModel::empty());
    EXPECT_THROW(BRCoolerModel::fromJsonList(json::parse(std::string_view("{}"))), JsonReadError);
}

} // namespace
} // namespace qv::test
