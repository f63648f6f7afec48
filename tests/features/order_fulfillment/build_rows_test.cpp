/*
 * Checks the build rows that a WidgetPCartBuildList keeps for an order line, and the texts
 * WidgetOrderFulfillmentCart makes from such a line. The list tests load copies of rows, edit one
 * through its shared pointer, call the list and read rows() again, because a recompute swaps in a
 * new object. The rule tests are tables of lines with the unit, weight or text expected for each,
 * and the static helpers are called without a list.
 */
#include "features/order_fulfillment/build_list_fixture.h"

#include <QSignalSpy>
#include <QUuid>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

using namespace build_lines;
// Results written with kLbs follow the list's own factor, while literals such as 44.09246 for 20
// kg pin it to 2.204623.
constexpr double kLbs = WidgetPCartBuildList::kLbsPerKg;

// The row as the list holds it after one recompute of `typed` on the line.
RUKBuildProductOrder recomputed(const RUKStoreProductModel& l, RUKBuildProductOrder typed) {
    WidgetPCartBuildList list;
    list.loadList(WidgetPCartBuildList::copiesOf({typed}));
    BuildRow shared = list.rows().front();
    shared->perUnitQty = typed.perUnitQty;
    list.updateItemUnitCount(shared, l);
    // Read from the list again, since the update replaces the stored row and `shared` still points
    // to the old one.
    return *list.rows().front();
}

TEST(BuildRows, WeightRuleFollowsTheLinesPackaging) {
    struct Case {
        const char* name;
        RUKStoreProductModel line;
        RUKBuildProductOrder typed;
        qint64 unit;
        double lbs;
        double kgs;
    };
    const ProductScanOptionModel kilos = prePacked(4, 2.5, RUKUnitTypes::kilograms);
    RUKStoreProductModel withoutScan = line(kilos);
    withoutScan.hasScanOption = false;
    // Typed unit 5 differs from the option's 77, so the cases show when the unit is overwritten:
    // with an option it becomes 77, even if the line is not ordered by scan, and without one it
    // stays 5.
    RUKBuildProductOrder typed30 = row("r", 2, 30);
    typed30.perUnitQtyUnitId = 5;
    // A computed weight is packs times pack size times quantity: 4 x 2.5 kg x 2 is 20 kg, and 2 x
    // 500 g x 3 is 3 kg. Pieces or an unknown pack unit replace the typed 12 with 0. In the last
    // three cases the typed 30 lbs stays and only the kilograms are derived from it.
    const Case cases[] = {
        {"kilogram packs", line(kilos), row("r", 2), 77, 44.09246, 20.0},
        {"pack unit that is no unit", line(prePacked(4, 2.5, 999)), row("r", 2, 12), 77, 0, 0},
        {"pieces packs weigh nothing", line(prePacked(4, 2.5, RUKUnitTypes::pieces)), row("r", 2, 12), 77, 0, 0},
        {"gram packs", line(prePacked(2, 500, RUKUnitTypes::grams)), row("r", 3), 77, 6.613869, 3.0},
        {"pound packs", line(prePacked(1, 10, RUKUnitTypes::pounds)), row("r", 4), 77, 40, 40 / kLbs},
        {"litre packs weigh as kilograms", line(prePacked(1, 2, RUKUnitTypes::litre)), row("r", 1), 77, 2 * kLbs, 2},
        {"weighed packs keep the typed weight", line(prePacked(4, 2.5, RUKUnitTypes::kilograms, 1)), typed30, 77, 30,
         30 / kLbs},
        {"line not ordered by scan", withoutScan, typed30, 77, 30, 30 / kLbs},
        {"no option: only kilograms follow", line(std::nullopt), typed30, 5, 30, 30 / kLbs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RUKBuildProductOrder got = recomputed(c.line, c.typed);
        EXPECT_EQ(got.perUnitQtyUnitId, c.unit);
        EXPECT_NEAR(got.weightInLbs, c.lbs, 1e-9);
        EXPECT_NEAR(got.weightInKgs, c.kgs, 1e-9);
    }
}

TEST(BuildRows, RecomputeKeepsTheStoredRowsOtherFieldsAndPublishesEachTime) {
    WidgetPCartBuildList list;
    RUKBuildProductOrder first = row("a", 1);
    first.id = 12;
    first.boxNumber = 3;
    list.loadList(WidgetPCartBuildList::copiesOf({first, row("b", 2)}));
    // Rows are compared as shared pointers, so the neighbour must stay the same object, not merely
    // an equal one.
    const BuildRow untouched = list.rows().at(1);
    // Created after loadList, so the count of 2 at the end comes from the two updateItemUnitCount
    // calls alone.
    QSignalSpy published(&list, &NotifierBase::changed);

    // The editor writes the box into the shared row, then the quantity goes through the rule.
    BuildRow shared = list.rows().front();
    shared->palletNumber = 6;
    shared->perUnitQty = 5;
    list.updateItemUnitCount(shared, line(prePacked(1, 1, RUKUnitTypes::pounds)));
    const BuildRow fresh = list.rows().front();
    // The new object is built from the stored row, so the id, the box and the pallet written just
    // before carry over.
    EXPECT_NE(fresh, shared);
    EXPECT_EQ(fresh->id, 12);
    EXPECT_EQ(fresh->boxNumber, 3);
    EXPECT_EQ(fresh->palletNumber, 6);
    EXPECT_DOUBLE_EQ(fresh->weightInLbs, 5);
    EXPECT_EQ(list.rows().at(1), untouched);

    // An unknown uuid republishes the very same rows.
    const BuildRowList before = list.rows();
    list.updateItemUnitCount(std::make_shared<RUKBuildProductOrder>(row("gone", 9)), line(std::nullopt));
    EXPECT_EQ(list.rows(), before);
    EXPECT_EQ(published.count(), 2);
}

TEST(BuildRows, AddAndRemoveByUuid) {
    WidgetPCartBuildList list;
    list.loadList(WidgetPCartBuildList::copiesOf({row("twin", 1), row("twin", 2), row("third", 3)}));
    // Removal goes by uuid, not by pointer or position, so passing the first twin takes out both.
    list.removeItem(list.rows().front());
    ASSERT_EQ(list.uuids(), QStringList{"third"});

    const BuildRow added = WidgetPCartBuildList::newRow();
    list.addItem(added);
    EXPECT_EQ(list.rows().back(), added);
    // The uuid must come without the braces QUuid::toString adds by default, yet still parse as a
    // random one.
    EXPECT_FALSE(added->uuid.contains('{'));
    EXPECT_EQ(QUuid::fromString(added->uuid).version(), QUuid::Random);
    EXPECT_EQ(added->perUnitQty, 0);
    EXPECT_EQ(added->boxNumber, 0);
}

TEST(BuildRows, LoadedRowsAreCopiesOfTheLines) {
    const QList<RUKBuildProductOrder> lineRows{row("a", 1)};
    WidgetPCartBuildList list;
    list.loadList(WidgetPCartBuildList::copiesOf(lineRows));
    // Writing 40 through the loaded row must not reach the line's own row, which keeps 1.
    list.rows().front()->perUnitQty = 40;
    EXPECT_EQ(lineRows.front().perUnitQty, 1);
}

TEST(BuildRows, DefaultRowOfALineWithoutRows) {
    struct Case {
        const char* name;
        RUKStoreProductModel line;
        std::optional<qint64> unit; // none: no row
        double lbs;
    };
    // Without an option the default weight comes from the ordered quantity: 2500 g is 2.5 kg,
    // times 2.204623 gives 5.5115575 lbs. A unit that is not a weight passes its quantity through,
    // so 7 stays 7.
    const auto byUnit = [](qint64 unit, double ordered) {
        RUKStoreProductModel l = line(std::nullopt, ordered);
        l.productRUKUnitId = unit;
        return l;
    };
    RUKStoreProductModel notPrePacked = line(prePacked(3, 1, RUKUnitTypes::pounds));
    notPrePacked.selectedScanOption->isPrePacked = 0;
    const Case cases[] = {
        {"grams", byUnit(RUKUnitTypes::grams, 2500), RUKUnitTypes::grams, 5.5115575},
        {"pounds", byUnit(RUKUnitTypes::pounds, 12), RUKUnitTypes::pounds, 12},
        {"kilograms", byUnit(RUKUnitTypes::kilograms, 10), RUKUnitTypes::kilograms, 22.04623},
        {"another unit keeps the quantity", byUnit(5, 7), 5, 7},
        {"no unit", byUnit(0, 7), std::nullopt, 0},
        {"pre-packed below one unit", line(prePacked(0.5, 1, RUKUnitTypes::pounds)), std::nullopt, 0},
        {"pre-packed", line(prePacked(3, 1, RUKUnitTypes::pounds)), 77, 0},
        {"option not pre-packed", notPrePacked, std::nullopt, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<RUKBuildProductOrder> got = WidgetPCartBuildList::defaultBuildRow(c.line);
        // Fatal on a mismatch, because *c.unit is read below and must hold a value whenever a row
        // came back.
        ASSERT_EQ(got.has_value(), c.unit.has_value());
        if (!got) {
            continue;
        }
        EXPECT_EQ(got->perUnitQtyUnitId, *c.unit);
        EXPECT_NEAR(got->weightInLbs, c.lbs, 1e-9);
        // A default row carries pounds only; kilograms stay 0 even for a product sold by the
        // kilogram.
        EXPECT_EQ(got->weightInKgs, 0);
        EXPECT_EQ(got->perUnitQty, 0);
        EXPECT_FALSE(got->uuid.isEmpty());
    }
}

TEST(BuildRows, LineConditions) {
    struct Case {
        const char* name;
        RUKStoreProductModel line;
        QString unitName;
        bool multiUnit, weighed, computed;
    };
    // The upper-case name shows that displayUnitName lowers it, from LBS to lbs.
    RUKStoreProductModel byPounds = line(std::nullopt);
    byPounds.productRUKUnitId = RUKUnitTypes::pounds;
    byPounds.productRUKUnitName = QStringLiteral("LBS");
    RUKStoreProductModel optionGone = line(prePacked(4, 1, RUKUnitTypes::grams));
    optionGone.selectedScanOption.reset();
    RUKStoreProductModel notByScan = line(prePacked(4, 1, RUKUnitTypes::grams));
    notByScan.hasScanOption = false;
    // Having weight units does not make a weight computed: the single weighed pack and the option
    // not scanned are both weighed, but their weight is not derived from the packs.
    const Case cases[] = {
        {"product unit", line(std::nullopt), "pieces", false, false, false},
        {"weighed product", byPounds, "lbs", false, true, false},
        {"pre-packed case", line(prePacked(4, 1, RUKUnitTypes::grams)), "case", true, true, true},
        {"single weighed pack", line(prePacked(1, 1, RUKUnitTypes::kilograms, 1)), "case", false, true, false},
        {"option record missing", optionGone, "", false, false, false},
        {"option not scanned", notByScan, "case", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WidgetPCartBuildList::displayUnitName(c.line), c.unitName);
        EXPECT_EQ(WidgetPCartBuildList::isMultiUnitOption(c.line), c.multiUnit);
        EXPECT_EQ(WidgetPCartBuildList::hasWeightUnits(c.line), c.weighed);
        EXPECT_EQ(WidgetPCartBuildList::isComputedWeight(c.line), c.computed);
    }
}

TEST(BuildRows, LineTexts) {
    ProductScanOptionModel tub = prePacked(1, 2.5, RUKUnitTypes::kilograms);
    tub.OptionUnitName = QStringLiteral("Tub");
    ProductScanOptionModel bottles = prePacked(6, 0.75, RUKUnitTypes::litre);
    bottles.PrePackedUnitSymbol = QStringLiteral("L");
    bottles.PerQTYUnitSymbol = QStringLiteral("btl");
    RUKStoreProductModel optionGone = line(tub);
    optionGone.selectedScanOption.reset();
    // A count of 1 is left out of the text, while 6 is written in front with two blanks before the
    // x.
    EXPECT_EQ(WidgetOrderFulfillmentCart::unitDescription(line(tub)), "2.5 kg per Tub");
    EXPECT_EQ(WidgetOrderFulfillmentCart::unitDescription(line(bottles)), "6  x 0.75 L btl per Case");
    EXPECT_EQ(WidgetOrderFulfillmentCart::unitDescription(line(std::nullopt)), "Pieces");
    // A missing option record falls back to the product unit here, although displayUnitName gives
    // an empty name for such a line.
    EXPECT_EQ(WidgetOrderFulfillmentCart::unitDescription(optionGone), "Pieces");

    // The fields print in the order third, first, second, fourth. An empty fourth field leaves a
    // trailing hyphen, but an empty third one turns the whole text into a dash.
    EXPECT_EQ(WidgetOrderFulfillmentCart::productionCodeText({"B", "05", "11", "2"}), "11-B-05-2");
    EXPECT_EQ(WidgetOrderFulfillmentCart::productionCodeText({"C", "12", "07", ""}), "07-C-12-");
    EXPECT_EQ(WidgetOrderFulfillmentCart::productionCodeText({"C", "12", "", "1"}), "—");
}

} // namespace
} // namespace qv::test
