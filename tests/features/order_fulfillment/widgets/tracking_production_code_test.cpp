/*
 * Checks the production code field, whose dialog builds a code from four lists: month, day, code
 * and an optional batch. Tests place a field with a stored value and a default code, choose
 * entries, apply or leave, and compare the passed codes with the chip's text. They also cover the
 * form around the field, which reports a missing code only when it validates. An empty part is
 * stored as an empty string and shown as a dash.
 */
#include "features/order_fulfillment/widgets/production_code_widget.h"
#include "features/order_fulfillment/widgets/tracking_fixture.h"
#include "widgets/theme/app_theme.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

using Code = ProductProductionCodeModel;

class TrackingProductionCodeTest : public TrackingFieldTest {
protected:
    void make(const Code& value, const QString& defaultCode) {
        field = new ProductionCodeWidget(value, defaultCode, [this](const Code& code) { passed << code; });
        place(field, "productionCode");
    }
    // The order matches the fields of the code model, so a result can be compared with a stored
    // value part by part.
    QStringList picked() const {
        QStringList texts;
        for (const char* part : {"Month", "Day", "Code", "Batch"}) {
            texts << box(part)->currentText();
        }
        return texts;
    }

    ProductionCodeWidget* field = nullptr;
    QList<Code> passed;
};

TEST_F(TrackingProductionCodeTest, OpensAtTheValueAndEachApplyPassesTheCodeOnce) {
    make({"B", "05", "11", ""}, "07");
    EXPECT_EQ(chipText(), "B-05-11");
    open();
    EXPECT_EQ(inDialog<QLabel>("productionCodeTitle")->text(), "Production Code");
    EXPECT_EQ(inDialog<QToolButton>("productionCodeClose")->toolTip(), "Close");
    EXPECT_EQ(picked(), QStringList({"B", "05", "11", "—"}));
    // Each count includes the dash entry: 12 months A to L, 31 days, 31 codes and 20 batches from
    // 0 to 19.
    EXPECT_EQ(box("Month")->count(), 13);
    EXPECT_EQ(box("Day")->count(), 32);
    EXPECT_EQ(box("Code")->count(), 32);
    EXPECT_EQ(box("Batch")->count(), 21);
    EXPECT_EQ(box("Batch")->itemText(1), "0");
    EXPECT_EQ(box("Month")->itemText(12), "L");
    for (const char* part : {"Month", "Day", "Code", "Batch"}) {
        EXPECT_EQ(box(part)->width(), 80);
    }
    apply();
    ASSERT_TRUE(closed());
    ASSERT_EQ(passed.size(), 1);
    EXPECT_EQ(passed[0], Code({"B", "05", "11", ""}));
    EXPECT_EQ(chipText(), "B-05-11");

    // Each round starts from the code applied before it, so only the batch changes. Batch "0" is a
    // real value and shows on the chip, unlike the empty one.
    for (const auto& [batch, text] : {std::pair{"19", "B-05-11-19"}, std::pair{"0", "B-05-11-0"}}) {
        SCOPED_TRACE(batch);
        open();
        choose("Batch", batch);
        apply();
        ASSERT_TRUE(closed());
        EXPECT_EQ(passed.last().batchNumber, batch);
        EXPECT_EQ(chipText(), text);
    }
    EXPECT_EQ(passed.size(), 3);
}

TEST_F(TrackingProductionCodeTest, TheDefaultCodeFillsAnEmptyValue) {
    for (const char* defaultCode : {"07", "7"}) { // "7" is the list's "07"
        SCOPED_TRACE(defaultCode);
        passed.clear();
        make({}, defaultCode);
        // The default fills the dialog only. The field itself stays empty until Apply, so the chip
        // shows no code yet.
        EXPECT_EQ(chipText(), "Tap to select");
        open();
        EXPECT_EQ(picked(), QStringList({"—", "—", "07", "—"}));
        choose("Month", "C");
        choose("Day", "12");
        apply();
        ASSERT_TRUE(closed());
        ASSERT_EQ(passed.size(), 1);
        EXPECT_EQ(passed[0], Code({"C", "12", "07", ""}));
        EXPECT_EQ(chipText(), "C-12-07");
    }
}

TEST_F(TrackingProductionCodeTest, AStoredValueShowsAsTheEntryItDenotesOrAsAnEntryOfItsOwn) {
    struct Case {
        const char* name;
        Code value;
        QStringList shown;
    };
    // The first case is matched to list entries: "c" to "C", "7" to "07" and batch "07" to "7".
    // The second has no match, such as day "32" or batch "20", so each value is shown as it is and
    // survives Apply.
    const QList<Case> cases{
        {"day 7, batch 07, month c", {"c", "7", "11", "07"}, {"C", "07", "11", "7"}},
        {"values no list holds", {"Q", "32", "7A", "20"}, {"Q", "32", "7A", "20"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        passed.clear();
        make(c.value, "");
        open();
        EXPECT_EQ(picked(), c.shown);
        apply(); // what is stored is what was shown
        ASSERT_TRUE(closed());
        ASSERT_EQ(passed.size(), 1);
        EXPECT_EQ(passed[0], Code({c.shown[0], c.shown[1], c.shown[2], c.shown[3]}));
    }
}

TEST_F(TrackingProductionCodeTest, AStoredDayOfOneDigitCanBeCleared) {
    make({"C", "7", "11", ""}, "");
    open();
    EXPECT_EQ(picked(), QStringList({"C", "07", "11", "—"}));
    // The day was stored as "7" but is shown as "07"; choosing the dash must replace it fully,
    // leaving nothing of the stored digit.
    for (const char* part : {"Month", "Day", "Code"}) {
        choose(part, "—");
    }
    apply();
    ASSERT_TRUE(closed());
    ASSERT_EQ(passed.size(), 1);
    EXPECT_EQ(passed[0], Code({"", "", "", ""}));
    EXPECT_EQ(chipText(), "Tap to select");
}

TEST_F(TrackingProductionCodeTest, AnIncompleteCodeListsItsMessagesUntilTheNextApply) {
    make({}, "");
    open();
    EXPECT_EQ(messages(), "");
    // One chosen part is enough to make month, day and code all required; with all three at the
    // dash, Apply accepts an empty code.
    choose("Code", "03");
    apply();
    const QString both =
        "Please fix the following errors:|• Production month is required.\n• Production day is required.";
    EXPECT_EQ(messages(), both);
    choose("Month", "A");
    // Choosing a month does not update the list of messages; the next Apply works it out again.
    // The tracking dialogs with code or date types clear theirs on a change instead.
    EXPECT_EQ(messages(), both);
    apply();
    EXPECT_EQ(messages(), "Please fix the following errors:|• Production day is required.");
    // Now only the month is set, so the day and the code are both reported, in the order of the
    // lists.
    choose("Code", "—");
    apply();
    EXPECT_EQ(messages(), "Please fix the following errors:|• Production day is required.\n• Production "
                          "product code is required.");
    EXPECT_TRUE(passed.isEmpty());
    ASSERT_NE(popup(), nullptr);
}

TEST_F(TrackingProductionCodeTest, ThreeDashesClearTheCodeAndTheFormThenAsksForIt) {
    make({"B", "05", "11", ""}, "07");
    EXPECT_TRUE(form.validate());
    open();
    for (const char* part : {"Month", "Day", "Code"}) {
        choose(part, "—");
    }
    choose("Batch", "4");
    apply();
    ASSERT_TRUE(closed());
    ASSERT_EQ(passed.size(), 1);
    // A batch alone is accepted and kept, yet it does not count as a code: the chip shows its
    // prompt and the form finds the value missing.
    EXPECT_EQ(passed[0], Code({"", "", "", "4"}));
    EXPECT_EQ(chipText(), "Tap to select");
    EXPECT_EQ(field->formField()->errorText(), ""); // shown only once the form validates
    EXPECT_FALSE(form.validate());
    EXPECT_EQ(field->formField()->errorText(), "Production code is required");
    const QColor c = AppTheme::current().colors.error;
    // The colour is matched up to the comma before alpha, so the chip may use the error colour at
    // any opacity.
    EXPECT_TRUE(field->chip()->styleSheet().contains(
        QString("rgba(%1,%2,%3,").arg(c.red()).arg(c.green()).arg(c.blue())))
        << field->chip()->styleSheet().toStdString();

    // A valid Apply shows the code; the message stays until the form validates again.
    open();
    choose("Month", "A");
    choose("Day", "01");
    choose("Code", "02");
    apply();
    ASSERT_TRUE(closed());
    // The batch was not chosen this time; the "4" comes from the code kept by the previous Apply.
    EXPECT_EQ(chipText(), "A-01-02-4");
    EXPECT_EQ(field->formField()->errorText(), "Production code is required");
    EXPECT_TRUE(form.validate());
    EXPECT_EQ(field->formField()->errorText(), "");
}

TEST_F(TrackingProductionCodeTest, LeavingTheDialogChangesNothing) {
    make({"B", "05", "11", ""}, "07");
    for (const auto& [way, leave] : leavingWays()) {
        SCOPED_TRACE(way);
        open();
        choose("Month", "K");
        leave();
        ASSERT_TRUE(closed());
        EXPECT_TRUE(passed.isEmpty());
        EXPECT_EQ(chipText(), "B-05-11");
        open(); // the next opening starts again from the kept code
        EXPECT_EQ(picked(), QStringList({"B", "05", "11", "—"}));
        // Closes the dialog so that the next round can open it afresh.
        click(inDialog<QPushButton>("productionCodeCancel"));
        ASSERT_TRUE(closed());
    }
}

TEST_F(TrackingProductionCodeTest, ATapAfterTheFieldLeftTheScreenOpensNothing) {
    make({}, "07");
    field->hide();
    field->showUserSelectionDialog();
    // Runs events already posted, so a dialog opened through the queue would show up before the
    // check.
    QCoreApplication::processEvents();
    EXPECT_EQ(popup(), nullptr);
}

} // namespace
} // namespace qv::test
