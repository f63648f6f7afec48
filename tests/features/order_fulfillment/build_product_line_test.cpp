/*
 * Tests a product line of the order view together with the Build List it opens: the colours,
 * warnings and cells it shows, who is offered the action, and what Save and Cancel do to the
 * order. The usual path is holdOrder(), then showLines(), then a click on the line's Build List,
 * after which the fixture's row helpers work on the open dialog. A save is followed from the
 * page's cells through the recorded update to the reload. Tests that go through several cases pop
 * the hosted page at the end of each round.
 */
#include "features/order_fulfillment/build_list_fixture.h"
#include "widgets/theme/app_theme.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

using namespace build_lines;

// Hidden labels are left out, so the result is what a person would see, in the order the labels
// are found under the widget.
QStringList labelTexts(const QWidget* widget, const QString& name) {
    QStringList texts;
    for (const QLabel* label : widget->findChildren<QLabel*>(name)) {
        if (label->isVisible()) {
            texts << label->text();
        }
    }
    return texts;
}

RUKStoreProductModel lineWithRows(double ordered, const QList<double>& quantities) {
    RUKStoreProductModel l = line(std::nullopt, ordered);
    QList<RUKBuildProductOrder> built;
    for (double q : quantities) {
        // The uuids count up from "0", which is the value the save test expects to find in the
        // request.
        built << row(QString::number(built.size()), q);
    }
    // With no quantities the build list is left as the empty model has it, not set to an empty
    // list.
    if (!built.isEmpty()) {
        l.productOrderBuild = built;
    }
    return l;
}

using ProductLine = BuildListTest;

TEST_F(ProductLine, ColoursAndWarningsTellTheBuildState) {
    struct Case {
        const char* name;
        RUKStoreProductModel line;
        int width;
        bool error;
        QStringList warnings;
    };
    const QString lower = "Build quantity is lower than ordered quantity.";
    const QString exceeds = "Build quantity exceeds ordered quantity.";
    // The state comes from the sum of the rows against the ordered quantity: 2 + 4 matches 6,
    // while 7 and 2 do not. Nothing built for 3 ordered has a warning of its own, and nothing
    // built for 0 ordered is no error. Widths of 1000 and up show the table row, 899 and 800 the
    // card.
    const Case cases[] = {
        {"as ordered", lineWithRows(6, {2, 4}), 1280, false, {}},
        {"over", lineWithRows(6, {7}), 1280, true, {exceeds}},
        {"under", lineWithRows(6, {2}), 1280, true, {lower}},
        {"under, card", lineWithRows(6, {2}), 800, true, {lower}},
        {"nothing built, table row", lineWithRows(3, {}), 1000, true, {"Build quantity is zero."}},
        {"nothing built, card", lineWithRows(3, {}), 899, true, {"Build quantity is zero."}},
        {"nothing ordered", lineWithRows(0, {}), 1280, false, {}},
    };
    const AppColorScheme& colors = AppTheme::current().colors;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        holdOrder({c.line});
        BuildLinesPage* page = showLines(c.width);
        ASSERT_EQ(page->lines().size(), 1);
        QWidget* frame = findByName<QWidget>(page, "fulfillmentCart");
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->property("fillColor").value<QColor>(),
                  c.error ? colors.errorContainer : colors.secondaryContainer);
        EXPECT_EQ(labelTexts(page, "fulfillmentCartWarning"), c.warnings);
        // Takes this page away before the next case hosts its own.
        root->navigator().pop();
    }
}

// The wide row and the narrow card of one line list the same warnings, and draw the line's fill in
// the theme's colour as it is, its alpha kept: a line built as ordered shows the page through it.
TEST_F(ProductLine, BothLayoutsListTheSameWarningsOnTheThemesFill) {
    // As ordered, over, under and nothing built: one line for each outcome of the comparison.
    const RUKStoreProductModel lines[] = {lineWithRows(6, {2, 4}), lineWithRows(6, {7}), lineWithRows(6, {2}),
                                          lineWithRows(3, {})};
    const AppColorScheme& colors = AppTheme::current().colors;
    // With an opaque colour the blend check below would also pass for a fill that had lost its
    // alpha.
    ASSERT_LT(colors.secondaryContainer.alpha(), 255);
    for (const RUKStoreProductModel& line : lines) {
        QStringList shown[2];
        // Layout 0 is the wide row at 1280 and layout 1 the card at 800; their warnings are
        // compared once both are collected.
        for (int layout = 0; layout < 2; ++layout) {
            const int width = layout == 0 ? 1280 : 800;
            SCOPED_TRACE(QString("%1 ordered, %2 built at %3")
                             .arg(line.enteredQuantity)
                             .arg(line.productOrderBuild.value_or(QList<RUKBuildProductOrder>{}).size())
                             .arg(width)
                             .toStdString());
            holdOrder({line});
            BuildLinesPage* page = showLines(width);
            QWidget* frame = findByName<QWidget>(page, "fulfillmentCart");
            ASSERT_NE(frame, nullptr);
            shown[layout] = labelTexts(page, "fulfillmentCartWarning");
            // Inside the frame's border, beside its content: the fill over what lies under the frame.
            const QColor fill = frame->property("fillColor").value<QColor>();
            // Two pictures of the same page, the second with the frame's fill and border switched
            // off, give the drawn colour and the ground beneath it at one point.
            const QImage under = page->grab().toImage();
            frame->setStyleSheet(
                QStringLiteral("#fulfillmentCart { background: transparent; border: none; }"));
            const QImage bare = page->grab().toImage();
            const QPoint at = frame->mapTo(page, QPoint(frame->width() - 4, frame->height() / 2));
            const QColor drawn = under.pixelColor(at);
            const QColor back = bare.pixelColor(at);
            const double a = fill.alphaF();
            // Each channel must be the fill mixed with the ground by the fill's alpha: with a fill
            // of 200, a ground of 100 and an alpha of 0.5 it would be 150. The tolerance of 3
            // allows for rounding.
            for (const auto& [got, ink, ground] : {std::tuple{drawn.red(), fill.red(), back.red()},
                                                   std::tuple{drawn.green(), fill.green(), back.green()},
                                                   std::tuple{drawn.blue(), fill.blue(), back.blue()}}) {
                EXPECT_NEAR(got, ink * a + ground * (1 - a), 3);
            }
            // The style sheet has altered this page, so the next layout starts from a new one.
            root->navigator().pop();
        }
        EXPECT_EQ(shown[0], shown[1]);
    }
}

TEST_F(ProductLine, RowsTableAndTexts) {
    // Six bottles of 0.75 L to a case. The builder's symbols are "pc" and "kg", so both are
    // replaced for the description checked below.
    ProductScanOptionModel bottles = prePacked(6, 0.75, RUKUnitTypes::litre);
    bottles.PrePackedUnitSymbol = QStringLiteral("L");
    bottles.PerQTYUnitSymbol = QStringLiteral("btl");
    RUKStoreProductModel coded = line(bottles, 6, 1);
    RUKBuildProductOrder first = row("a", 2, 10);
    // The cell puts the third part first and then the first, second and fourth: "11-B-05-2".
    first.buildItemProductionCode = {"B", "05", "11", "2"};
    first.boxNumber = 3;
    RUKBuildProductOrder second = row("b", 4);
    coded.productOrderBuild = QList{first, second};
    for (const int width : {1280, 700}) {
        SCOPED_TRACE(width);
        holdOrder({coded});
        BuildLinesPage* page = showLines(width);
        EXPECT_EQ(labelTexts(page, "fulfillmentCartUnitDescription"),
                  QStringList{"6  x 0.75 L btl per Case"});
        EXPECT_EQ(labelTexts(page, "fulfillmentCartRowsHeader"),
                  (QStringList{"Unit", "No. of Units", "Weight (lbs)", "Weight (kgs)", "Box #", "Pallet #",
                               "Prod. Code"}));
        const QStringList cells = labelTexts(page, "fulfillmentCartCell");
        // Two rows under seven headings make 14 cells, read row by row: the first row is cells 0
        // to 6 and the second ends at cell 13.
        ASSERT_EQ(cells.size(), 14);
        // The number of units is the row's stored value, 0 here, and is not worked out as 2 cases
        // of 6.
        EXPECT_EQ(cells.mid(0, 7), (QStringList{"2 ", "0 ", "10  lbs", "4.54  kgs", "3", "0", "11-B-05-2"}));
        // The second row has no production code, which is shown as a dash.
        EXPECT_EQ(cells.at(13), "—");
        EXPECT_EQ(labelTexts(page, "fulfillmentCartOrdered"), QStringList{"6 "});
        EXPECT_EQ(labelTexts(page, "fulfillmentCartUnit"), QStringList{"case"});
        root->navigator().pop();
    }
}

TEST_F(ProductLine, BuildListOnlyForTheAssigneeWhileProcessing) {
    struct Case {
        const char* name;
        QString assignee;
        qint64 status;
        bool offered;
    };
    // The action needs both the assignee 101 and status 4; each of the other cases breaks one of
    // the two. An assignee that is not a plain number matches nobody.
    const Case cases[] = {
        {"mine, processing", "101", 4, true},
        {"someone else's", "102", 4, false},
        {"mine, only assigned", "101", 2, false},
        {"assignee unreadable", "x101", 4, false},
    };
    for (const Case& c : cases) {
        for (const int width : {1280, 600}) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(width));
            holdOrder({lineWithRows(6, {2})}, c.assignee, c.status);
            BuildLinesPage* page = showLines(width);
            auto* button = findByName<QPushButton>(page, "fulfillmentCartBuildList");
            // A button that is missing and one that is hidden both count as not offered.
            EXPECT_EQ(button != nullptr && button->isVisible(), c.offered);
            root->navigator().pop();
        }
    }
}

TEST_F(ProductLine, BuildListStartsWithTheDefaultRowAndCancelKeepsTheLine) {
    // Ordered by the pound with nothing built yet, so the weight of the row that the dialog starts
    // with can be told from its quantity.
    RUKStoreProductModel byPounds = line(std::nullopt, 12);
    byPounds.productRUKUnitId = RUKUnitTypes::pounds;
    byPounds.productRUKUnitName = QStringLiteral("LB");
    holdOrder({byPounds});
    BuildLinesPage* page = showLines();
    click(findByName<QPushButton>(page, "fulfillmentCartBuildList"));
    ASSERT_TRUE(waitUntil([&] { return buildDialog() != nullptr; }));
    settle();
    // Opening a line without rows creates one by itself: its quantity is 0 and its weight the 12
    // lbs ordered.
    ASSERT_EQ(buildDialog()->rowEditors().size(), 1);
    EXPECT_EQ(text(0, "buildRowQuantity"), "0.0");
    EXPECT_EQ(text(0, "buildRowWeightLbs"), "12");
    press("buildListCancel");
    ASSERT_TRUE(dialogClosed());
    // The starting row lived only in the dialog. A missing list and an empty one both pass, as
    // either means nothing was stored in the order.
    EXPECT_TRUE(
        view().order().products.front().productOrderBuild.value_or(QList<RUKBuildProductOrder>{}).isEmpty());
    EXPECT_TRUE(labelTexts(page, "fulfillmentCartCell").isEmpty());
}

TEST_F(ProductLine, SaveClosesAtOnceShowsTheRowsThenSendsAndReloads) {
    RUKStoreProductModel l = lineWithRows(8, {1});
    backend->setReplyForProcedure(kUpdate, standin::StandinReply::success("[]"));
    holdOrder({l});
    BuildLinesPage* page = showLines();
    // Holding the order has already caused loads, so the reload is recognised by the count rising
    // above this number.
    const int loadsBefore = int(requestsFor(kById).size());
    click(findByName<QPushButton>(page, "fulfillmentCartBuildList"));
    ASSERT_TRUE(waitUntil([&] { return buildDialog() != nullptr; }));
    settle();
    type(0, "buildRowQuantity", "3");
    press("buildListSave");
    // Neither this check nor the next waits: the dialog must be gone and the line must show the
    // new 3 before the reload is awaited.
    EXPECT_EQ(buildDialog(), nullptr);
    EXPECT_EQ(labelTexts(page, "fulfillmentCartCell").value(0), "3 ");

    // A higher count only says that the reload was sent; the second condition waits until it has
    // finished.
    ASSERT_TRUE(waitUntil(
        [&] { return int(requestsFor(kById).size()) > loadsBefore && !view().state().isLoading(); }));
    const QList<standin::RecordedRequest> updates = requestsFor(kUpdate);
    ASSERT_EQ(updates.size(), 1);
    const ordered_json sent = json::parse(updates.front().jsonString);
    EXPECT_EQ(sent.at("UpdateType"), "productOrderBuildUpdate");
    EXPECT_EQ(sent.at("OrderID"), 315);
    EXPECT_EQ(sent.at("EmployeeID"), 101);
    EXPECT_EQ(sent.at("ProductOrderUUID"), "line-a");
    // The request carries the edited row under its old uuid, so the change updates row "0" and
    // does not create another.
    const ordered_json& built = sent.at("productOrder").at("productOrderBuild");
    ASSERT_EQ(built.size(), 1u);
    EXPECT_EQ(built.at(0).at("perUnitQty"), 3.0);
    EXPECT_EQ(built.at(0).at("uuid"), "0");
    EXPECT_EQ(json::parse(requestsFor(kById).back().jsonString), (ordered_json{{"ID", 315}}));
    // The update went before the reload.
    QStringList procedures;
    for (const standin::RecordedRequest& r : backend->requests()) {
        procedures << r.procedure;
    }
    // The order was also loaded before the save, so the last position of each procedure is
    // compared, not the first.
    EXPECT_LT(procedures.lastIndexOf(kUpdate), procedures.lastIndexOf(kById));
    // A save that went through is silent; only a refused one brings up a message.
    EXPECT_TRUE(snackTexts().isEmpty());
}

TEST_F(ProductLine, RefusedUpdateIsToldAndTheOrderStillReloads) {
    struct Case {
        QString message;
        QString shown;
    };
    // The reply's own message is shown when there is one, and a fixed sentence when it is empty.
    for (const Case& c : {Case{"Build list not stored.", "Build list not stored."},
                          Case{"", "Failed to update the build list."}}) {
        SCOPED_TRACE(c.shown.toStdString());
        backend->setReplyForProcedure(kUpdate, standin::StandinReply::failure("HTTP-500", c.message));
        holdOrder({lineWithRows(8, {1})});
        BuildLinesPage* page = showLines();
        const int loadsBefore = int(requestsFor(kById).size());
        click(findByName<QPushButton>(page, "fulfillmentCartBuildList"));
        ASSERT_TRUE(waitUntil([&] { return buildDialog() != nullptr; }));
        press("buildListSave");
        // The dialog does not stay open for a refused save, because it closes before the reply is
        // known.
        EXPECT_EQ(buildDialog(), nullptr);
        ASSERT_TRUE(waitUntil([&] { return snackTexts().contains(c.shown); }));
        // The reload follows a failure too, which replaces the rows shown on the page with those
        // the backend holds.
        EXPECT_TRUE(waitUntil([&] { return int(requestsFor(kById).size()) > loadsBefore; }));
        // Lets the reload finish before the page is taken away and the next round scripts its own
        // replies.
        ASSERT_TRUE(waitUntil([&] { return !view().state().isLoading(); }));
        root->navigator().pop();
    }
}

TEST_F(ProductLine, CancelAfterAddingRowsLeavesTheOrder) {
    holdOrder({lineWithRows(8, {1})});
    BuildLinesPage* page = showLines();
    // A copy of the whole order, so any change that leaks out of the dialog shows in the
    // comparison.
    const RukOrderModel before = view().order();
    // The second round shows that opening starts again from the order: one row with 1.0, not the
    // three rows and the 5 abandoned in the first.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        click(findByName<QPushButton>(page, "fulfillmentCartBuildList"));
        ASSERT_TRUE(waitUntil([&] { return buildDialog() != nullptr; }));
        ASSERT_EQ(buildDialog()->rowEditors().size(), 1);
        EXPECT_EQ(text(0, "buildRowQuantity"), "1.0");
        press("buildListAddRow");
        press("buildListAddRow");
        ASSERT_TRUE(waitUntil([&] { return buildDialog()->rowEditors().size() == 3; }));
        type(0, "buildRowQuantity", "5");
        press("buildListCancel");
        ASSERT_TRUE(dialogClosed());
        EXPECT_EQ(view().order(), before);
    }
    // Cancelling must also leave the backend alone, not only the order held by the view.
    EXPECT_TRUE(requestsFor(kUpdate).isEmpty());
}

// The stand-in's demo order 577 is being processed by Avery Holt; its first line is fresh or frozen.
// The saved rows come back with the reload.
TEST_F(ProductLine, DemoOrderKeepsTheSavedRows) {
    load(577);
    BuildLinesPage* page = showLines();
    ASSERT_FALSE(page->lines().isEmpty());
    // The steps below need the fresh or frozen capture, which belongs to tracking kind 3.
    ASSERT_EQ(page->lines().front()->productLine().isProcessedProduct, 3);
    const int loadsBefore = int(requestsFor(kById).size());
    click(findByName<QPushButton>(page->lines().front(), "fulfillmentCartBuildList"));
    ASSERT_TRUE(waitUntil([&] { return buildDialog() != nullptr; }));
    // The line may come with or without rows, and one row is enough for the edit.
    if (buildDialog()->rowEditors().isEmpty()) {
        press("buildListAddRow");
        ASSERT_TRUE(waitUntil([&] { return !buildDialog()->rowEditors().isEmpty(); }));
    }
    settle();
    type(0, "buildRowQuantity", "2.5");
    click(part(0, "freshFrozenChip"));
    ModalPopup* capture = nullptr;
    // The Build List is itself a popup, so the wait looks for the capture's own content inside the
    // top one.
    ASSERT_TRUE(waitUntil([&] {
        capture = root->dialogHost().topPopup();
        return capture && findByName<QWidget>(capture, "freshFrozenDialog");
    }));
    settle();
    // The serial field is filled after its segment has been chosen.
    click(findByName<QPushButton>(capture, "freshFrozenSegmentSerial"));
    auto* serial = findByName<QLineEdit>(capture, "freshFrozenSerial");
    ASSERT_NE(serial, nullptr);
    serial->setFocus();
    QTest::keyClicks(serial, "S-12");
    click(findByName<QPushButton>(capture, "freshFrozenApply"));
    // Apply has to return control to the Build List before Save can be pressed there.
    ASSERT_TRUE(waitUntil([&] { return root->dialogHost().topPopup() == ModalPopup::of(buildDialog()); }));

    press("buildListSave");
    ASSERT_TRUE(waitUntil(
        [&] { return int(requestsFor(kById).size()) > loadsBefore && !view().state().isLoading(); }));
    // Read after the reload has finished, so the quantity and the serial number have been through
    // the backend and back.
    const auto& built = view().order().products.front().productOrderBuild;
    ASSERT_TRUE(built.has_value());
    ASSERT_EQ(built->size(), 1);
    EXPECT_EQ(built->front().perUnitQty, 2.5);
    EXPECT_EQ(built->front().buildItemNonRUKTracking.serialLotNumber, "S-12");
    // The page may catch up with the reloaded order a little later, so its first cell is awaited.
    ASSERT_TRUE(waitUntil([&] { return labelTexts(page, "fulfillmentCartCell").value(0) == "2.5 "; }));
}

} // namespace
} // namespace qv::test
