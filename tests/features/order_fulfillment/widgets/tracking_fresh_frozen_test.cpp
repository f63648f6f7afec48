/*
 * Drives the fresh and frozen tracking field through its dialog and checks three outputs: the
 * messages shown, the records handed to the callback and the text on the chip. A test first places
 * a field with make(), then opens the dialog, because the helpers find the inputs by object name
 * inside it. Records read in order as segment (0 date, 1 serial), date type, description, date and
 * serial.
 */
#include "features/order_fulfillment/widgets/r_u_k_fresh_frozen_products_widget.h"
#include "features/order_fulfillment/widgets/tracking_fixture.h"

#include <QLineEdit>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

using FreshFrozenRecord = NonRUKTrackingModel;

class TrackingFreshFrozenTest : public TrackingFieldTest {
protected:
    void make(const FreshFrozenRecord& value) {
        field = new RUKFreshFrozenProductsWidget(value, [this](const FreshFrozenRecord& r) { passed << r; });
        place(field, "freshFrozen");
    }
    QLineEdit* edit(const QString& part) const { return inDialog<QLineEdit>("freshFrozen" + part); }
    QPushButton* dateButton() const { return inDialog<QPushButton>("freshFrozenDate"); }
    void type(const QString& part, const QString& text) {
        edit(part)->setFocus();
        QTest::keyClicks(edit(part), text);
    }

    RUKFreshFrozenProductsWidget* field = nullptr;
    QList<FreshFrozenRecord> passed;
};

TEST_F(TrackingFreshFrozenTest, OthersStoresTheTrimmedDescription) {
    make({});
    open();
    EXPECT_TRUE(inDialog<QPushButton>("freshFrozenSegmentDate")->isChecked());
    choose("DateType", "Others");
    apply();
    EXPECT_EQ(messages(), "Please fix the following:|• Date description is required.");
    type("Description", "  thawed 2 days ");
    EXPECT_EQ(messages(), "");
    apply();
    ASSERT_TRUE(closed());
    ASSERT_EQ(passed.size(), 1);
    // Type 9 is the Others entry. The blanks typed around the description are gone, and the unused
    // date and serial stay empty.
    EXPECT_EQ(passed[0], FreshFrozenRecord({0, 9, "thawed 2 days", "", ""}));
    EXPECT_EQ(chipText(), "Other: thawed 2 days");
}

TEST_F(TrackingFreshFrozenTest, TheDateStaysAcrossDateTypesAndSegments) {
    make({});
    open();
    apply();
    EXPECT_EQ(messages(), "Please fix the following:|• Please select a date type.");
    choose("DateType", "Production Date");
    EXPECT_EQ(messages(), "");
    EXPECT_EQ(dateButton()->text(), "Select Date");
    apply();
    EXPECT_EQ(messages(), "Please fix the following:|• Please select a date.");
    pickDate(dateButton(), QDate(2025, 3, 1), QDate(2100, 1, 1));
    EXPECT_EQ(messages(), "");
    choose("DateType", "Best Before");
    EXPECT_EQ(dateButton()->text(), "2025-03-01");

    // Apply checks the segment in view only: with the date hidden but still held, the serial alone
    // is asked for.
    click(inDialog<QPushButton>("freshFrozenSegmentSerial"));
    EXPECT_FALSE(dateButton()->isVisible());
    apply();
    EXPECT_EQ(messages(), "Please fix the following:|• Serial / Lot # is required.");
    click(inDialog<QPushButton>("freshFrozenSegmentDate"));
    EXPECT_EQ(messages(), "");
    EXPECT_EQ(box("DateType")->currentText(), "Best Before");
    EXPECT_EQ(dateButton()->text(), "2025-03-01");
    apply();
    ASSERT_TRUE(closed());
    ASSERT_EQ(passed.size(), 1);
    EXPECT_EQ(passed[0], FreshFrozenRecord({0, 2, "", "2025-03-01", ""}));
    EXPECT_EQ(chipText(), "BB: 2025-03-01");

    open();
    click(inDialog<QPushButton>("freshFrozenSegmentSerial"));
    type("Serial", "   ");
    apply();
    EXPECT_EQ(messages(), "Please fix the following:|• Serial / Lot # is required.");
    // type() does not clear the line first, so this text joins the three blanks already there;
    // trimming leaves "S-12".
    type("Serial", "S-12 ");
    apply();
    ASSERT_TRUE(closed());
    ASSERT_EQ(passed.size(), 2);
    // A serial record drops the date side: type 2 and 2025-03-01 from the record before become 0
    // and empty.
    EXPECT_EQ(passed[1], FreshFrozenRecord({1, 0, "", "", "S-12"}));
    EXPECT_EQ(chipText(), "S-12");

    for (const auto& [way, leave] : leavingWays()) {
        SCOPED_TRACE(way);
        open();
        click(inDialog<QPushButton>("freshFrozenSegmentDate"));
        choose("DateType", "Others");
        type("Description", "x");
        leave();
        ASSERT_TRUE(closed());
        // Still the two records applied above, so the edits made before leaving were dropped.
        EXPECT_EQ(passed.size(), 2);
        EXPECT_EQ(chipText(), "S-12");
    }
}

} // namespace
} // namespace qv::test
