/*
 * Drives the Build List dialog without the product line that normally opens it. The tests load
 * rows into the shared row provider through openDialog(), work the editors by row index and object
 * name, and read the outcome from the provider, the shown texts or the recorded requests. The
 * order view takes part only where Save is pressed, with holdOrder() called first. Where a test
 * opens several dialogs in turn, each one is closed before the next, because the helpers return
 * the first dialog still open.
 */
#include "features/order_fulfillment/build_list_fixture.h"
#include "features/order_fulfillment/widgets/tracking_field.h"
#include "support/grab_colors.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

using namespace build_lines;

// Weighed by the kilogram, weights typed by hand.
RUKStoreProductModel kilogramLine(double ordered = 8.0) {
    RUKStoreProductModel l = line(std::nullopt, ordered);
    l.productRUKUnitId = RUKUnitTypes::kilograms;
    l.productRUKUnitName = QStringLiteral("KG");
    return l;
}

// Collects the headings in the order the labels are found under the dialog, so a comparison covers
// both wording and sequence. Hidden labels are included, so it is meant for a dialog already known
// to be wide.
QStringList headerCaptions(const WidgetOrderCartBuild* dialog) {
    QStringList captions;
    for (const QLabel* label : dialog->findChildren<QLabel*>("buildListHeader")) {
        captions << label->text();
    }
    return captions;
}

using BuildListDialog = BuildListTest;

TEST_F(BuildListDialog, EditorTextsAndTyping) {
    ASSERT_NE(openDialog(kilogramLine(), {row("a", 12), row("b", 1, 88.456)}), nullptr);
    // A loaded 12 is shown as "12.0", a weight of 0 as an empty field, and 88.456 lbs rounded to
    // "88.46".
    EXPECT_EQ(text(0, "buildRowQuantity"), "12.0");
    EXPECT_EQ(text(0, "buildRowWeightLbs"), "");
    EXPECT_EQ(text(1, "buildRowWeightLbs"), "88.46");
    EXPECT_EQ(text(0, "buildRowUnit"), "kg");

    // Text that is no number stores 0 instead of keeping the 12 loaded before.
    type(0, "buildRowQuantity", "abc");
    EXPECT_EQ(rows().rows().at(0)->perUnitQty, 0);
    // 2500 lbs at about 2.20462 lbs per kg gives 1,133.98 kgs. Only the kilogram text is grouped
    // by thousands; the input keeps what was typed.
    type(0, "buildRowWeightLbs", "2500");
    EXPECT_DOUBLE_EQ(rows().rows().at(0)->weightInLbs, 2500);
    EXPECT_EQ(text(0, "buildRowWeightKgs"), "1,133.98  kgs");
    // The republished rows rebuild nothing: the field keeps its focus and its text.
    EXPECT_TRUE(part<QLineEdit>(0, "buildRowWeightLbs")->hasFocus());
    // On this line the weight is typed by hand, so a new quantity must leave the 2500 alone.
    type(0, "buildRowQuantity", "4");
    EXPECT_TRUE(part<QLineEdit>(0, "buildRowQuantity")->hasFocus());
    EXPECT_EQ(text(0, "buildRowQuantity"), "4");
    EXPECT_EQ(text(0, "buildRowWeightLbs"), "2500");
    // With a thousands comma the text is not read as a number, so the row drops from its loaded
    // 88.456 to 0, not to 1200.
    type(1, "buildRowWeightLbs", "1,200");
    EXPECT_EQ(rows().rows().at(1)->weightInLbs, 0);
}

TEST_F(BuildListDialog, ComputedWeightAndUnitsFollowTheQuantity) {
    // One case holds 4 packs of 2.5 kg, 10 kg together: 2 cases weigh 20 kg or 44.09 lbs, and 3
    // cases make 12 pieces.
    ASSERT_NE(openDialog(line(prePacked(4, 2.5, RUKUnitTypes::kilograms)), {row("a", 0)}), nullptr);
    // A computed weight has no input under this name; its pounds stand in a label named
    // buildRowWeightLbsText.
    EXPECT_EQ(part<QLineEdit>(0, "buildRowWeightLbs"), nullptr);
    type(0, "buildRowQuantity", "2");
    EXPECT_EQ(text(0, "buildRowWeightLbsText"), "44.09  lbs");
    EXPECT_EQ(text(0, "buildRowWeightKgs"), "20  kgs");
    type(0, "buildRowQuantity", "3");
    EXPECT_EQ(text(0, "buildRowUnits"), "12  pc");
    // An emptied quantity counts as 0 and takes the computed weight down with it.
    type(0, "buildRowQuantity", "");
    EXPECT_EQ(rows().rows().at(0)->weightInLbs, 0);
}

TEST_F(BuildListDialog, PickersHoldTheRowsBoxAndPallet) {
    RUKBuildProductOrder stored = row("a", 1);
    stored.boxNumber = 25;
    stored.palletNumber = 4;
    ASSERT_NE(openDialog(line(std::nullopt), {stored}), nullptr);
    auto* box = part<QComboBox>(0, "buildRowBox");
    auto* pallet = part<QComboBox>(0, "buildRowPallet");
    EXPECT_EQ(box->currentText(), "25");
    EXPECT_EQ(pallet->currentText(), "4");
    EXPECT_EQ(pallet->count(), 20);
    // Filling the pickers must not write one of their entries back over the loaded box number.
    EXPECT_EQ(rows().rows().at(0)->boxNumber, 25);

    box->setFocus();
    // Home selects the first entry and Down the second, which stands for box 1. The pallet of the
    // same row has to stay at 4.
    QTest::keyClick(box, Qt::Key_Home);
    QTest::keyClick(box, Qt::Key_Down);
    EXPECT_EQ(rows().rows().at(0)->boxNumber, 1);
    EXPECT_EQ(rows().rows().at(0)->palletNumber, 4);
}

TEST_F(BuildListDialog, RemovingARowKeepsTheOthersEditors) {
    ASSERT_NE(openDialog(line(std::nullopt), {row("a", 1), row("b", 2), row("c", 3)}), nullptr);
    EXPECT_FALSE(part(0, "buildRowRemove")->isVisible());
    type(2, "buildRowQuantity", "3.5");
    // Kept as a pointer to tell, once row 2 is gone, whether this editor survived or was built
    // again with the same text.
    DynamicCartRowItem* third = editor(2);

    click(part(2, "buildRowRemove"));
    DialogPopup* ask = waitForDialog("Remove Row");
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ask->message(), "Remove row 3 from the build list?");
    EXPECT_EQ(ask->actionLabels(), (QStringList{"Confirm", "Cancel"}));
    ask->press("Cancel");
    // Waits until the Build List is the current dialog again, so that the next click reaches its
    // rows and not the closing question.
    ASSERT_TRUE(waitUntil([&] { return dialog() == ModalPopup::of(buildDialog()); }));
    EXPECT_EQ(rows().rows().size(), 3);

    click(part(1, "buildRowRemove"));
    ask = waitForDialog("Remove Row");
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ask->message(), "Remove row 2 from the build list?");
    ask->press("Confirm");
    ASSERT_TRUE(waitUntil([&] { return buildDialog()->rowEditors().size() == 2; }));
    EXPECT_EQ(rows().uuids(), (QStringList{"a", "c"}));
    // Row "c" moves from index 2 to 1 with the same editor object, so the typed 3.5 stays while
    // the title is renumbered to "Row 2".
    EXPECT_EQ(editor(1), third);
    settle();
    EXPECT_EQ(text(1, "buildRowTitle"), "Row 2");
    EXPECT_EQ(text(1, "buildRowQuantity"), "3.5");
}

TEST_F(BuildListDialog, AllocationChip) {
    struct Case {
        const char* name;
        double ordered;
        QList<double> quantities;
        QString text;
    };
    // The chip sets the sum of the quantities against the ordered amount: 3 + 5.25 is 0.25 over 8,
    // and a single 2 leaves 6. In doubles 0.1 + 0.2 comes out slightly above 0.3, so the last case
    // holds only if such a tiny difference is rounded away.
    const Case cases[] = {
        {"fully", 8, {3, 5}, "Fully allocated"},
        {"over", 8, {3, 5.25}, "Over by 0.25 "},
        {"remaining", 8, {2}, "Remaining: 6 "},
        {"no rows", 8, {}, "Remaining: 8 "},
        {"sums compared after rounding", 0.3, {0.1, 0.2}, "Fully allocated"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QList<RUKBuildProductOrder> loaded;
        for (double q : c.quantities) {
            // The size before the append becomes the uuid, so the rows are "0", "1" and so on,
            // distinct within one dialog.
            loaded << row(QString::number(loaded.size()), q);
        }
        ASSERT_NE(openDialog(line(std::nullopt, c.ordered), loaded), nullptr);
        EXPECT_EQ(chipText(), c.text);
        // Without this wait buildDialog() could still return the old dialog, and the next case
        // would read its chip.
        press("buildListCancel");
        ASSERT_TRUE(dialogClosed());
    }
    // The chip follows what is typed.
    ASSERT_NE(openDialog(line(std::nullopt, 8), {row("a", 3)}), nullptr);
    type(0, "buildRowQuantity", "8");
    EXPECT_EQ(chipText(), "Fully allocated");
}

TEST_F(BuildListDialog, CardsBelow700AndTableFrom700) {
    struct Case {
        const char* name;
        int width;
        RUKStoreProductModel line;
        bool wide;
        QStringList headers;
        int dialogWidth;
    };
    // Below 700 the card is 24 narrower than the window, 699 - 24 = 675. At 700 it is 48 narrower,
    // 652, and at 1280 it stops at 980. The headings follow the line: a pre-packed option adds
    // units and weights, tracking kind 1 the production code and kind 4 the carcass.
    const Case cases[] = {
        {"narrow", 699, line(std::nullopt), false, {}, 699 - 24},
        {"phone", 600, line(std::nullopt), false, {}, 576},
        {"plain line", 700, line(std::nullopt), true, {"Unit", "Box #", "Pallet #", ""}, 652},
        {"coded packs",
         1280,
         line(prePacked(4, 1, RUKUnitTypes::grams), 8, 1),
         true,
         {"Unit", "No. of Units", "Weight (lbs)", "Weight (kgs)", "Box #", "Pallet #", "Prod. Code", ""},
         980},
        {"carcass", 1280, line(std::nullopt, 8, 4), true, {"Unit", "Box #", "Pallet #", "Carcass", ""}, 980},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Resized before opening, so the dialog gets its first layout at this width and no later
        // resize has a part in the result.
        root->resize(c.width, 800);
        WidgetOrderCartBuild* dialog = openDialog(c.line, {row("a", 1), row("b", 2)});
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->isWide(), c.wide);
        EXPECT_EQ(findByName<QWidget>(dialog, "buildListHeaders")->isVisible(), c.wide);
        if (c.wide) {
            EXPECT_EQ(headerCaptions(dialog), c.headers);
        }
        EXPECT_EQ(findByName<QWidget>(editor(1), "buildRowCard") != nullptr, !c.wide);
        EXPECT_EQ(ModalPopup::of(dialog)->findChild<QWidget*>("dialogCard")->width(), c.dialogWidth);
        // The card may take at most 88% of the window's height, here 704 of 800.
        EXPECT_LE(ModalPopup::of(dialog)->findChild<QWidget*>("dialogCard")->height(), 800 * 0.88);
        press("buildListClose");
        ASSERT_TRUE(dialogClosed());
    }
}

TEST_F(BuildListDialog, ResizingAcross700ReLaysTheRowsKeepingTheirTexts) {
    ASSERT_NE(openDialog(kilogramLine(), {row("a", 1), row("b", 2)}), nullptr);
    type(1, "buildRowWeightLbs", "7.5");
    root->resize(640, 800);
    ASSERT_TRUE(waitUntil([&] { return !buildDialog()->isWide(); }));
    // Runs the pending layout work before the row's parts are looked up in their new arrangement.
    settle();
    EXPECT_NE(findByName<QWidget>(editor(1), "buildRowCard"), nullptr);
    EXPECT_EQ(text(1, "buildRowWeightLbs"), "7.5");
    EXPECT_EQ(text(1, "buildRowTitle"), "Row 2");
}

// The card fits the window it is in after every resize, whatever widths came before: each walk
// ends with the card of a dialog opened at its last width and every button inside it.
TEST_F(BuildListDialog, TheCardFitsTheWindowWhateverTheResizes) {
    const RUKStoreProductModel coded = line(prePacked(4, 1, RUKUnitTypes::grams), 8, 1);
    // Looked up on every call, because each walk opens a dialog of its own.
    const auto card = [&] { return ModalPopup::of(buildDialog())->findChild<QWidget*>("dialogCard"); };
    // Opens the dialog at the first width, adds a row, goes through the widths in order and
    // returns the card's rectangle in window coordinates. A list of one width gives the reference:
    // a card that never changed width.
    const auto cardAfter = [&](const QList<int>& widths) -> QRect {
        root->resize(widths.front(), 800);
        // A plain check with ADD_FAILURE, since the ASSERT macros return void and would not
        // compile in a lambda that returns a QRect.
        if (openDialog(coded, {row("a", 1), row("b", 2)}) == nullptr) {
            ADD_FAILURE() << "no dialog";
            return {};
        }
        press("buildListAddRow");
        for (const int width : widths) {
            root->resize(width, 800);
            // The window's size and the dialog's layout change in separate steps, so the wait
            // covers both, delivering layout requests on each try.
            waitUntil([&] {
                settle();
                return root->width() == width &&
                       buildDialog()->isWide() == (width >= WidgetOrderCartBuild::kWideFrom);
            });
            settle();
        }
        const QRect inWindow(card()->mapTo(root.get(), QPoint()), card()->size());
        EXPECT_TRUE(root->rect().contains(inWindow));
        for (const char* name : {"buildListSave", "buildListCancel", "buildListClose", "buildListAddRow"}) {
            SCOPED_TRACE(name);
            auto* button = findByName<QWidget>(buildDialog(), name);
            const QRect at(button->mapTo(card(), QPoint()), button->size());
            EXPECT_TRUE(card()->rect().contains(at)) << at.x() << "," << at.y() << " " << at.width() << "×"
                                                     << at.height() << " in a card " << card()->width();
        }
        saveGrabIfAsked(root.get(), QStringLiteral("build_list_walk_%1.png").arg(widths.back()));
        press("buildListClose");
        EXPECT_TRUE(dialogClosed());
        return inWindow;
    };
    for (const int last : {1280, 1600}) {
        const QRect fresh = cardAfter({last});
        // Both end widths have room for the widest card, so the reference must be exactly at the
        // cap.
        EXPECT_EQ(fresh.width(), WidgetOrderCartBuild::kMaxWideWidth);
        for (const QList<int>& widths : {QList<int>{420, 1600}, QList<int>{1600, 1280},
                                         QList<int>{600, 800, 1280}, QList<int>{1280, 1600, 1280}}) {
            // Each walk is compared only with the reference for the width it ends at: one walk for
            // 1600, three for 1280.
            if (widths.back() != last) {
                continue;
            }
            SCOPED_TRACE(testing::PrintToString(widths));
            EXPECT_EQ(cardAfter(widths), fresh);
        }
    }
}

TEST_F(BuildListDialog, SaveChecksOnlyTheTrackingCaptures) {
    RUKBuildProductOrder tracked = row("a", 1);
    tracked.buildItemNonRUKTracking = lot("L-77");
    holdOrder({line(std::nullopt, 8, 3)});
    ASSERT_NE(openDialog(line(std::nullopt, 8, 3), {tracked}), nullptr);
    // The loaded row has a lot number and the added one has none, so Save must mark only the
    // second row, keep the dialog open and send nothing.
    press("buildListAddRow");
    ASSERT_TRUE(waitUntil([&] { return buildDialog()->rowEditors().size() == 2; }));
    press("buildListSave");
    settle();
    auto* error = part<QLabel>(1, "freshFrozenChipError");
    ASSERT_NE(error, nullptr);
    EXPECT_TRUE(error->isVisible());
    EXPECT_EQ(error->text(), "Tracking info is required");
    EXPECT_FALSE(part<QLabel>(0, "freshFrozenChipError")->isVisible());
    EXPECT_NE(buildDialog(), nullptr);
    EXPECT_TRUE(requestsFor(kUpdate).isEmpty());
}

TEST_F(BuildListDialog, LineWithoutTrackingSavesRowsOfQuantityZero) {
    backend->setReplyForProcedure(kUpdate, standin::StandinReply::success("[]"));
    holdOrder({line(std::nullopt, 8, 7)});
    // Tracking kind 7 has no tracking field, so there is no capture to miss and a quantity of 0
    // does not hold the save back.
    ASSERT_NE(openDialog(line(std::nullopt, 8, 7), {row("a", 0)}), nullptr);
    EXPECT_TRUE(buildDialog()->findChildren<TrackingField*>().isEmpty());
    press("buildListSave");
    // Read right after the press, without a wait: the dialog closes first and the request is
    // awaited below.
    EXPECT_EQ(buildDialog(), nullptr);
    ASSERT_TRUE(waitUntil([&] { return requestsFor(kUpdate).size() == 1; }));
}

} // namespace
} // namespace qv::test
