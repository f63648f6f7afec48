/*
 * Drives the sheet that reviews an order before shipping, either as a bare widget built from an
 * order or opened through the order view over a scripted back end. Bare sheets check what an order
 * shows; opened ones click through choosing short lines, picking a date and shipping, then compare
 * the requests sent with the snack bars and pages left behind. The central rule is that the
 * back-order is saved before the shipment is sent, and that once saved it is not saved again.
 * Replies are scripted before the click that needs them, and held replies let a test act while a
 * request is pending.
 */
#include "features/order_fulfillment/order_view_fixture.h"
#include "features/order_fulfillment/providers/of_my_tasks.h"
#include "features/order_fulfillment/providers/of_order_list.h"
#include "widgets/notices/date_picker_content.h"
#include "widgets/theme/app_theme.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

using standin::StandinReply;

// Pins the time to June 16, 2025, 09:00, so the date picker's limits can be compared with literal
// dates.
class CompleteSheet : public PlantOrderViewTest {
protected:
    void SetUp() override {
        PlantOrderViewTest::SetUp();
        clock = std::make_shared<FixedClock>(DateTime::fromParts(2025, 6, 16, 9));
        setClock(clock);
    }
    // The clock is cleared after the base teardown, so whatever the base takes down still reads
    // the fixed time.
    void TearDown() override {
        PlantOrderViewTest::TearDown();
        setClock(nullptr);
    }

    // The view of the processing order with its sheet open.
    OrderCompleteSummarySheet* open(const RukOrderModel& order = processing()) {
        openView(order);
        return openSheet();
    }
    // Gives null when the order has no short line, as the sheet then has no such box.
    static QCheckBox* option(OrderCompleteSummarySheet* sheet) {
        return findByName<QCheckBox>(sheet, "completeSheetBackOrderOption");
    }
    // Holds one box per short line, in the order of the lines. For processing() that is two boxes
    // for three lines: first "u-short", last "u-none".
    static QList<QCheckBox*> lineChecks(OrderCompleteSummarySheet* sheet) {
        return sheet->findChildren<QCheckBox*>("completeSheetLineCheck");
    }
    static QPushButton* ship(OrderCompleteSummarySheet* sheet) {
        return findByName<QPushButton>(sheet, "completeSheetShip");
    }
    // A widget that is missing and one that is hidden both give false. Visibility is taken
    // relative to the sheet, so the result does not depend on whether the sheet itself is on
    // screen.
    static bool shows(OrderCompleteSummarySheet* sheet, const char* name) {
        auto* w = findByName<QWidget>(sheet, name);
        return w && w->isVisibleTo(sheet);
    }
    // Reads the newest save request as "name quantity" texts, such as "Ribeye 4.75".
    // QString::number drops trailing zeros, so a quantity of 3.0 reads "Flank 3". At least one
    // save must have been sent, since last() needs a non-empty list.
    QStringList chosenInSave() const {
        QStringList names;
        const ordered_json saved = json::parse(requestsFor(kSave).last().jsonString);
        for (const auto& p : saved.at("products")) {
            names << QString::fromStdString(p.at("name").get<std::string>()) + " " +
                         QString::number(p.at("enteredQuantity").get<double>());
        }
        return names;
    }
    // Call this before the click on the ship button: the save and the shipment follow each other
    // without the test stepping in between.
    void scriptBackOrderAndShipment(const StandinReply& save, const StandinReply& shipped) {
        backend->setReplyForProcedure(kSave, save);
        backend->setReplyForProcedure(kUpdate, shipped);
    }
    // The predicate stores the picker as soon as the dialog holds one, and tests dialog() first so
    // that findChild is not called on null. If the wait runs out the result is null. An earlier
    // dialog should be gone before this is called, or its picker could be found instead.
    DatePickerContent* openPicker(OrderCompleteSummarySheet* sheet) {
        click(findByName<QPushButton>(sheet, "completeSheetDate"));
        DatePickerContent* picker = nullptr;
        waitUntil([&] { return dialog() && (picker = dialog()->findChild<DatePickerContent*>()); });
        return picker;
    }

    std::shared_ptr<FixedClock> clock;
};

// Short is ordered minus built, and the state follows from it: something built but too little is
// amber, enough or more is green, nothing built is red.
TEST_F(CompleteSheet, EachLineShowsBuiltAndShortInItsStateColour) {
    struct Case {
        double ordered;
        QList<double> builds;
        QString built;
        QString shortText;
        QColor row;
        QColor shortColor;
        QColor builtColor;
    };
    const QColor normal = AppTheme::current().colors.onSurface;
    // In the first case 5 + 2.25 = 7.25 are built of 12, which leaves 4.75 short. Whole numbers
    // show no decimals and others show two, hence "7.50" but "8". Building 8 of 6 shows a dash
    // rather than -2. The last case has nothing ordered and nothing built: it counts as unbuilt,
    // with a short of "0", and not as complete.
    const QList<Case> cases{
        {12, {5, 2.25}, "7.25", "4.75", QColor(0xFFFFF8E1), QColor(0xFFFF8F00), normal},
        {10, {4, 3.5}, "7.50", "2.50", QColor(0xFFFFF8E1), QColor(0xFFFF8F00), normal},
        {2, {2.5}, "2.50", "—", QColor(0xFFE8F5E9), QColor(0xFF388E3C), QColor(0xFF388E3C)},
        {6, {8}, "8", "—", QColor(0xFFE8F5E9), QColor(0xFF388E3C), QColor(0xFF388E3C)},
        {3, {}, "0", "3", QColor(0xFFFFEBEE), QColor(0xFFD32F2F), normal},
        {0, {}, "0", "0", QColor(0xFFFFEBEE), QColor(0xFFD32F2F), normal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.ordered) + " ordered, built " + c.built.toStdString());
        // The order has a single line and the sheet lives for one turn of the loop, so the lookups
        // by name below can match just this case's row.
        OrderCompleteSummarySheet sheet(
            processing().copyWith({.products = QList{line("u", "Ribeye", c.ordered, c.builds)}}), {});
        auto* row = findByName<QWidget>(&sheet, "completeSheetRow");
        auto* built = findByName<QLabel>(&sheet, "completeSheetBuilt");
        auto* missing = findByName<QLabel>(&sheet, "completeSheetShort");
        EXPECT_EQ(built->text(), c.built);
        EXPECT_EQ(missing->text(), c.shortText);
        EXPECT_EQ(row->property("background").value<QColor>(), c.row);
        EXPECT_EQ(missing->palette().color(QPalette::WindowText), c.shortColor);
        EXPECT_EQ(built->palette().color(QPalette::WindowText), c.builtColor);
        EXPECT_EQ(findByName<QLabel>(&sheet, "completeSheetLineDetail")->text(),
                  "kg · Ordered: " + OrderCompleteSummarySheet::fmt(c.ordered));
    }
}

// Covers the fallbacks behind the chips: a company name wins over the person's name, and the
// actual ship date wins over the planned one.
TEST_F(CompleteSheet, ChipsNameTheCustomerAndTheShipDate) {
    struct Case {
        std::optional<RukOrderCustomerInformation> customer;
        std::optional<DateTime> actualShipDate;
        QStringList chips;
    };
    RukOrderCustomerInformation person = RukOrderCustomerInformation::empty();
    person.firstName = "Ann";
    person.lastName = "Lee";
    RukOrderCustomerInformation company = person;
    company.companyName = "Lee Foods";
    // With the first name empty the chip must read "Customer: Lee", without a stray space before
    // the name.
    RukOrderCustomerInformation onlyLast = RukOrderCustomerInformation::empty();
    onlyLast.lastName = "Lee";
    // Where no actual date is given, the planned June 13 from processing() shows. In the second
    // case June 14 replaces it and its hour, 15, is left out of the text. Without a customer the
    // chip is dropped altogether, so the list starts with "Ordered by".
    const QList<Case> cases{
        {person, std::nullopt, {"Customer: Ann Lee", "Ordered by: Dana Wu", "Ship Date: Jun 13, 2025"}},
        {company,
         DateTime::fromParts(2025, 6, 14, 15),
         {"Customer: Lee Foods", "Ordered by: Dana Wu", "Ship Date: Jun 14, 2025"}},
        {onlyLast, std::nullopt, {"Customer: Lee", "Ordered by: Dana Wu", "Ship Date: Jun 13, 2025"}},
        {std::nullopt, std::nullopt, {"Ordered by: Dana Wu", "Ship Date: Jun 13, 2025"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chips.first().toStdString());
        RukOrderModel order =
            processing().copyWith({.customerInfo = c.customer, .createdBy = QString("Dana Wu")});
        // Assigned directly as well, so that the nullopt of the last case surely reaches the
        // order, whatever copyWith makes of an empty optional.
        order.customerInfo = c.customer;
        order.actualShipDate = c.actualShipDate;
        OrderCompleteSummarySheet sheet(order, {});
        QStringList chips;
        for (auto* chip : sheet.findChildren<QLabel*>("completeSheetChip")) {
            chips << chip->text();
        }
        // The order date chip comes last, so it is appended here instead of being repeated in each
        // case.
        EXPECT_EQ(chips, c.chips + QStringList{"Order Date: Jun 16, 2025"});
        EXPECT_EQ(findByName<QLabel>(&sheet, "completeSheetSubtitle")->text(),
                  "Review before marking as shipped · SO-1042");
    }
    // A missing ship date keeps its chip and shows a dash, unlike a missing customer, whose chip
    // disappears.
    RukOrderModel unscheduled = processing();
    unscheduled.shipDate.reset();
    OrderCompleteSummarySheet none(unscheduled, {});
    QStringList chips;
    for (auto* chip : none.findChildren<QLabel*>("completeSheetChip")) {
        chips << chip->text();
    }
    EXPECT_TRUE(chips.contains("Ship Date: —")) << chips.join(" | ").toStdString();
}

// With 2 built of 2 ordered nothing is short, so there is no back-order to offer and the ship
// button is ready from the start.
TEST_F(CompleteSheet, AnOrderWithoutShortLinesShipsAtOnce) {
    OrderCompleteSummarySheet sheet(processing().copyWith({.products = QList{line("u", "Brisket", 2, {2})}}),
                                    {});
    EXPECT_FALSE(sheet.hasAnyShort());
    EXPECT_EQ(option(&sheet), nullptr);
    EXPECT_TRUE(ship(&sheet)->isEnabled());
    EXPECT_EQ(shipLabel(&sheet), "Mark as Shipped");
}

// Walks through the option's whole state on one sheet: ticking it, changing the chosen lines,
// setting and clearing a date, and unticking it again. Each block starts from what the one before
// left behind, so their order matters.
TEST_F(CompleteSheet, TheBackOrderOptionChoosesTheShortLinesAndADate) {
    // The ship date, June 2, lies before the clock's June 16. That makes the picker's starting
    // date below depend on the limit and not on the order.
    OrderCompleteSummarySheet* sheet =
        open(processing().copyWith({.shipDate = DateTime::fromParts(2025, 6, 2)}));
    ASSERT_NE(sheet, nullptr);
    EXPECT_FALSE(shows(sheet, "completeSheetDate"));
    EXPECT_EQ(findByName<QLabel>(sheet, "completeSheetBackOrderHint")->text(),
              "A new submitted order will be created for the short quantities.");
    // Ticking the option chooses both short lines at once. The fully built "u-full" is not among
    // them and gets no box, hence two boxes for three lines.
    click(option(sheet));
    EXPECT_EQ(sheet->selectedOrderUUIDs(), (QStringList{"u-short", "u-none"}));
    ASSERT_EQ(lineChecks(sheet).size(), 2);
    EXPECT_EQ(findByName<QLabel>(sheet, "completeSheetBackOrderHint")->text(),
              "Select items above to include, then optionally set a ship date.");
    EXPECT_FALSE(shows(sheet, "completeSheetWarning"));

    // A tap on the row unchooses, the box as well; the fully built row does nothing.
    click(findByName<QWidget>(sheet, "completeSheetRow"));
    // The tap above removed "u-short", whose row comes first; this removes "u-none". With the
    // option ticked but no line chosen the back-order would be empty, so the warning shows and
    // shipping is blocked until a line is chosen again.
    click(lineChecks(sheet).last());
    EXPECT_TRUE(sheet->selectedOrderUUIDs().isEmpty());
    EXPECT_TRUE(shows(sheet, "completeSheetWarning"));
    EXPECT_FALSE(ship(sheet)->isEnabled());
    click(lineChecks(sheet).last());
    EXPECT_EQ(sheet->selectedOrderUUIDs(), QStringList{"u-none"});
    EXPECT_TRUE(ship(sheet)->isEnabled());

    // The button is kept for the rest of the test, since its text is what changes: the prompt,
    // then the picked date, then the prompt again after clearing.
    auto* date = findByName<QPushButton>(sheet, "completeSheetDate");
    EXPECT_EQ(date->text(), "Set Back-order Ship Date  (defaults to original)");
    EXPECT_FALSE(shows(sheet, "completeSheetClearDate"));
    DatePickerContent* picker = openPicker(sheet);
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->findChild<QLabel*>("datePickerHelp")->text(), "Back-order Ship Date");
    // The range runs from the clock's day to the same day a year later. The order's June 2 falls
    // before it, so June 16 is selected instead.
    EXPECT_EQ(picker->calendar()->minimumDate(), QDate(2025, 6, 16));
    EXPECT_EQ(picker->calendar()->maximumDate(), QDate(2026, 6, 16));
    EXPECT_EQ(picker->calendar()->selectedDate(), QDate(2025, 6, 16));
    picker->calendar()->setSelectedDate(QDate(2025, 6, 20));
    ASSERT_TRUE(dialog()->press("OK"));
    // The picked date reaches the sheet after the dialog closes, so the text is waited for and not
    // read at once.
    ASSERT_TRUE(waitUntil([&] { return date->text() == "Ship Date: Jun 20, 2025"; }));
    EXPECT_TRUE(shows(sheet, "completeSheetClearDate"));
    EXPECT_EQ(findByName<QToolButton>(sheet, "completeSheetClearDate")->toolTip(),
              "Clear date (use original)");
    click(findByName<QToolButton>(sheet, "completeSheetClearDate"));
    EXPECT_EQ(date->text(), "Set Back-order Ship Date  (defaults to original)");

    // The upper limit works the same way: January 5, 2027 is past the end of the range and becomes
    // June 16, 2026.
    EXPECT_EQ(OrderCompleteSummarySheet::pickerInitialDate(std::nullopt, DateTime::fromParts(2027, 1, 5),
                                                           QDate(2025, 6, 16)),
              QDate(2026, 6, 16));
    // A date picked earlier goes before the order's own ship date, so reopening the picker starts
    // from July 1.
    EXPECT_EQ(OrderCompleteSummarySheet::pickerInitialDate(QDate(2025, 7, 1), DateTime::fromParts(2025, 6, 2),
                                                           QDate(2025, 6, 16)),
              QDate(2025, 7, 1));

    // Sets a date again first; otherwise the check that unticking the option clears it would pass
    // without proving anything.
    openPicker(sheet)->calendar()->setSelectedDate(QDate(2025, 6, 20));
    ASSERT_TRUE(dialog()->press("OK"));
    ASSERT_TRUE(waitUntil([&] { return sheet->backOrderDate().has_value(); }));
    click(option(sheet));
    EXPECT_TRUE(sheet->selectedOrderUUIDs().isEmpty());
    EXPECT_FALSE(sheet->backOrderDate().has_value());
    EXPECT_TRUE(lineChecks(sheet).first()->isHidden() || !lineChecks(sheet).first()->isVisibleTo(sheet));
    // No line is chosen now either, yet shipping is allowed: with the option unticked, an empty
    // choice means a shipment without a back-order.
    EXPECT_TRUE(ship(sheet)->isEnabled());
}

// The full successful path, from the choices to the two requests, then the closing of sheet and
// view and the closing message.
TEST_F(CompleteSheet, ShippingSavesTheBackOrderFirstThenClosesSheetAndView) {
    OrderCompleteSummarySheet* sheet = open();
    ASSERT_NE(sheet, nullptr);
    scriptBackOrderAndShipment(StandinReply::success(R"([{"id":900}])"), StandinReply::success("[]"));
    click(option(sheet));
    click(findByName<QWidget>(sheet, "completeSheetRow")); // only the unbuilt line stays chosen
    openPicker(sheet)->calendar()->setSelectedDate(QDate(2025, 6, 20));
    ASSERT_TRUE(dialog()->press("OK"));
    ASSERT_TRUE(waitUntil([&] { return sheet->backOrderDate().has_value(); }));
    // Opening the view has already sent requests. Clearing them leaves those that follow from the
    // ship click.
    backend->clearRequests();

    click(ship(sheet));
    // Checked straight after the click, before waiting for the replies: the controls must be
    // locked while the requests run, or the choices could change under a back-order being saved.
    EXPECT_EQ(shipLabel(sheet), "Processing...");
    EXPECT_FALSE(findByName<QPushButton>(sheet, "completeSheetCancel")->isEnabled());
    EXPECT_FALSE(option(sheet)->isEnabled());
    // shownView is a QPointer, so it turns null when the view is destroyed. That marks the end of
    // the whole path, and the checks below rely on it.
    ASSERT_TRUE(waitUntil([&] { return shownView.isNull(); }));
    EXPECT_FALSE(sheetOpen());
    EXPECT_EQ(root->navigator().currentPage()->objectName(), "basePage");
    // Other procedures, such as reloads, may be called as well, so the sequence is compared for
    // these two alone.
    QStringList order;
    for (const auto& r : backend->requests()) {
        if (r.procedure == kSave || r.procedure == kUpdate) {
            order << r.procedure;
        }
    }
    EXPECT_EQ(order, (QStringList{kSave, kUpdate}));
    EXPECT_EQ(chosenInSave(), QStringList{"Flank 3"});
    const ordered_json saved = json::parse(requestsFor(kSave).last().jsonString);
    // The picked day is sent as midnight without a zone, and sourceOrderID ties the new order to
    // 315.
    EXPECT_EQ(saved.at("shipDate"), "2025-06-20T00:00:00.000");
    EXPECT_EQ(saved.at("sourceOrderID"), 315);
    EXPECT_EQ(updateTypes(), QStringList{"MarkShipped"});
    // Asserted, not expected, because back() on an empty history would be undefined.
    ASSERT_FALSE(root->snackBarHost().history().empty());
    const SnackBarOptions& done = root->snackBarHost().history().back().spec;
    EXPECT_EQ(done.text, "Order marked as shipped.");
    EXPECT_EQ(done.durationMs, 4000);
    // Compared with the background of a plain success message, so the colour is not written out a
    // second time here.
    EXPECT_EQ(done.background, SnackBarOptions::success("").background);
    EXPECT_TRUE(overlayHidden());
}

// The save succeeds and the shipment fails, which leaves the order half done: the back-order
// exists but the order has not been shipped.
TEST_F(CompleteSheet, AFailedShipmentKeepsTheChoicesAndARetryOnlyShips) {
    OrderCompleteSummarySheet* sheet = open();
    ASSERT_NE(sheet, nullptr);
    scriptBackOrderAndShipment(StandinReply::success(R"([{"id":900}])"),
                               StandinReply::failure("SP-409", "Carrier closed"));
    click(option(sheet));
    click(ship(sheet));
    // Both conditions are needed: the message must have appeared and the sheet must have left its
    // processing state before the controls are read.
    ASSERT_TRUE(waitUntil([&] { return !sheet->isProcessing() && !root->snackBarHost().history().empty(); }));
    const SnackBarOptions& failed = root->snackBarHost().history().back().spec;
    EXPECT_EQ(failed.text, "Carrier closed");
    EXPECT_EQ(failed.background, SnackBarOptions::error("").background);
    EXPECT_TRUE(sheetOpen());
    EXPECT_EQ(sheet->selectedOrderUUIDs(), (QStringList{"u-short", "u-none"}));
    EXPECT_TRUE(option(sheet)->isChecked());
    EXPECT_EQ(shipLabel(sheet), "Mark as Shipped");
    EXPECT_TRUE(overlayHidden());
    // The quantities are what is short, not what was ordered: 12 - 7.25 = 4.75 of Ribeye, and the
    // whole 3 of Flank, of which nothing was built.
    EXPECT_EQ(chosenInSave(), (QStringList{"Ribeye 4.75", "Flank 3"}));
    // The saved back-order is kept: its choices are locked and a retry sends only the shipment.
    EXPECT_FALSE(option(sheet)->isEnabled());
    EXPECT_FALSE(lineChecks(sheet).first()->isEnabled());

    // An empty message in the reply makes the sheet use its own text, where "Carrier closed" was
    // shown as it came.
    backend->setReplyForProcedure(kUpdate, StandinReply::failure("SP-409", ""));
    click(ship(sheet));
    ASSERT_TRUE(
        waitUntil([&] { return root->snackBarHost().history().size() == 2 && !sheet->isProcessing(); }));
    EXPECT_EQ(root->snackBarHost().history().back().spec.text, "Failed to mark as shipped.");
    // Two shipments stand against one save, which proves that the retry went past the saving step.
    EXPECT_EQ(requestsFor(kSave).size(), 1);
    EXPECT_EQ(updateTypes(), (QStringList{"MarkShipped", "MarkShipped"}));
    EXPECT_TRUE(shownView);
}

// That a back-order was saved must outlive the sheet that saved it. Two ways of losing that sheet
// are tried: cancelling after the failure has been shown, and dismissing it while the shipment is
// still waiting for its reply.
TEST_F(CompleteSheet, ALaterSheetOfTheOrderShowsItsSavedBackOrderLockedAndOnlyShips) {
    struct Case {
        const char* name;
        bool dismissWhileConfirming;
    };
    for (const Case& c :
         {Case{"cancelled after a failed shipment", false}, Case{"dismissed while confirming", true}}) {
        SCOPED_TRACE(c.name);
        // Both cases use order 315 and the same container, so what the first turn leaves in these
        // providers must not reach the second. The requests are cleared for the same reason, as
        // they are counted below.
        ProviderContainer::instance().invalidate(rukOrderViewProvider);
        ProviderContainer::instance().invalidate(rukBackOrderMarksProvider);
        backend->clearRequests();
        OrderCompleteSummarySheet* sheet = open();
        ASSERT_NE(sheet, nullptr);
        StandinReply refused = StandinReply::failure("SP-409", "Carrier closed");
        // When held, the shipment's reply waits for releaseHeld(), which leaves time to dismiss
        // the sheet. The save is not held, so the back-order already exists by then.
        refused.hold = c.dismissWhileConfirming;
        scriptBackOrderAndShipment(StandinReply::success(R"([{"id":900}])"), refused);
        click(option(sheet));
        openPicker(sheet)->calendar()->setSelectedDate(QDate(2025, 6, 20));
        ASSERT_TRUE(dialog()->press("OK"));
        ASSERT_TRUE(waitUntil([&] { return sheet->backOrderDate().has_value(); }));
        // The snack bar history carries on from one case to the next, so a new message is
        // recognised by growth and not by a fixed size.
        const size_t snacks = root->snackBarHost().history().size();
        click(ship(sheet));
        if (c.dismissWhileConfirming) {
            // One held reply means the save has been answered and the shipment is on its way,
            // which is the moment this case needs.
            ASSERT_TRUE(waitUntil([&] { return backend->heldCount() == 1; }));
            ModalPopup::of(sheet)->dismissByScrim();
            ASSERT_TRUE(waitUntil([&] { return !sheetOpen(); }));
            backend->releaseHeld();
        } else {
            ASSERT_TRUE(waitUntil(
                [&] { return !sheet->isProcessing() && root->snackBarHost().history().size() > snacks; }));
            click(findByName<QPushButton>(sheet, "completeSheetCancel"));
            ASSERT_TRUE(waitUntil([&] { return !sheetOpen(); }));
        }
        // The first attempt must be over in both cases before the sheet is opened again, also
        // where its sheet is already gone.
        ASSERT_TRUE(waitUntil([&] { return overlayHidden() && updateTypes().size() == 1; }));
        ASSERT_TRUE(shownView);

        // A new sheet, which must take its choices and date from what was kept for the order and
        // show them locked, since the saved back-order can no longer be changed from here.
        OrderCompleteSummarySheet* again = openSheet();
        ASSERT_NE(again, nullptr);
        EXPECT_TRUE(again->isBackOrderSaved());
        EXPECT_TRUE(option(again)->isChecked());
        EXPECT_FALSE(option(again)->isEnabled());
        EXPECT_EQ(again->selectedOrderUUIDs(), (QStringList{"u-short", "u-none"}));
        for (QCheckBox* check : lineChecks(again)) {
            EXPECT_TRUE(check->isChecked());
            EXPECT_FALSE(check->isEnabled());
        }
        auto* date = findByName<QPushButton>(again, "completeSheetDate");
        EXPECT_EQ(date->text(), "Ship Date: Jun 20, 2025");
        EXPECT_FALSE(date->isEnabled());
        // With the date locked there is nothing to clear, so its button is hidden although a date
        // is set.
        EXPECT_FALSE(shows(again, "completeSheetClearDate"));
        EXPECT_TRUE(ship(again)->isEnabled());

        // Replaces the refusal, so that the second shipment goes through and closes the view.
        backend->setReplyForProcedure(kUpdate, StandinReply::success("[]"));
        click(ship(again));
        ASSERT_TRUE(waitUntil([&] { return shownView.isNull(); }));
        EXPECT_EQ(updateTypes(), (QStringList{"MarkShipped", "MarkShipped"}));
        qsizetype backOrdersOf315 = 0;
        for (const auto& r : requestsFor(kSave)) {
            // The comparison adds 1 for a save made from order 315 and 0 for another.
            backOrdersOf315 += json::parse(r.jsonString).at("sourceOrderID") == 315;
        }
        EXPECT_EQ(backOrdersOf315, 1);
        EXPECT_EQ(chosenInSave(), (QStringList{"Ribeye 4.75", "Flank 3"}));
    }
}

// The back-order stays with its order while others are opened, so coming back to it only ships it.
TEST_F(CompleteSheet, AnOrderOpenedAgainAfterAnotherGetsNoSecondBackOrder) {
    OrderCompleteSummarySheet* sheet = open();
    ASSERT_NE(sheet, nullptr);
    scriptBackOrderAndShipment(StandinReply::success(R"([{"id":900}])"),
                               StandinReply::failure("SP-409", "Carrier closed"));
    click(option(sheet));
    // Saves the back-order and fails to ship, so order 315 is left with a back-order but not
    // shipped.
    click(ship(sheet));
    ASSERT_TRUE(waitUntil([&] { return !sheet->isProcessing() && !root->snackBarHost().history().empty(); }));
    click(findByName<QPushButton>(sheet, "completeSheetCancel"));
    ASSERT_TRUE(waitUntil([&] { return !sheetOpen(); }));
    click(inView<QPushButton>("orderViewCloseBottom"));
    ASSERT_TRUE(waitUntil([&] { return root->navigator().currentPage()->objectName() == "basePage"; }));

    openView(processing().copyWith({.id = 316, .referenceNumber = QStringLiteral("SO-1043")}));
    // Makes sure that the shared order state really moved on to 316; without that, coming back to
    // 315 would prove nothing.
    ASSERT_EQ(view().order().id, 316);
    click(inView<QPushButton>("orderViewCloseBottom"));
    ASSERT_TRUE(waitUntil([&] { return root->navigator().currentPage()->objectName() == "basePage"; }));

    // Loads 315 anew through a fresh view, so the lock seen below cannot come from a widget that
    // was kept.
    OrderCompleteSummarySheet* again = open();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->isBackOrderSaved());
    EXPECT_FALSE(option(again)->isEnabled());
    backend->setReplyForProcedure(kUpdate, StandinReply::success("[]"));
    click(ship(again));
    ASSERT_TRUE(waitUntil([&] { return shownView.isNull(); }));
    EXPECT_EQ(updateTypes(), (QStringList{"MarkShipped", "MarkShipped"}));
    // Counts the saves of the whole test, as the requests are not cleared in between.
    EXPECT_EQ(requestsFor(kSave).size(), 1);
}

// The two lists hold their own copies of the order. Shipping from the view must update those
// copies as well, though the test does not load the lists again.
TEST_F(CompleteSheet, AShippedOrderShowsItsNewStatusInTheListsBelow) {
    const RukOrderModel listed = processing();
    OfMyTasks& tasks = ProviderContainer::instance().read(ofMyTasksProvider);
    OfOrderList& all = ProviderContainer::instance().read(ofOrderListProvider);
    const QString rows = json::writeCompactText(ordered_json::array({listed.toJson()}));
    for (const QString& procedure :
         {OrderFulfillmentService::kMyTasksProcedure, OrderFulfillmentService::kAllOrdersProcedure}) {
        backend->setReplyForProcedure(procedure, StandinReply::success(rows));
    }
    runTask(tasks.loadInitial());
    runTask(all.loadInitial());
    ASSERT_EQ(tasks.list().items.size(), 1);
    ASSERT_EQ(all.list().items.size(), 1);

    // The single line is fully built, so no back-order comes into play and the shipment is the
    // sole change.
    OrderCompleteSummarySheet* sheet =
        open(listed.copyWith({.products = QList{line("u", "Brisket", 2, {2})}}));
    ASSERT_NE(sheet, nullptr);
    // Scripted after the sheet is open: the view was loaded with the old status, and the next load
    // brings status 5.
    script(listed.copyWith({.orderStatus = 5}), {}); // the reload after the shipment
    backend->setReplyForProcedure(kUpdate, StandinReply::success("[]"));
    click(ship(sheet));
    ASSERT_TRUE(waitUntil([&] { return shownView.isNull(); }));
    EXPECT_EQ(tasks.list().items.first().orderStatus, 5);
    EXPECT_EQ(all.list().items.first().orderStatus, 5);
    // Drops the rows loaded here, since instance() is shared by the tests that run in one process.
    ProviderContainer::instance().invalidate(ofMyTasksProvider);
    ProviderContainer::instance().invalidate(ofOrderListProvider);
}

// A back-order that cannot be saved must hold back the shipment, or the short quantities would be
// shipped off without a follow-up order.
TEST_F(CompleteSheet, AFailedBackOrderStopsBeforeTheShipment) {
    struct Case {
        QString message;
        QString shown;
    };
    OrderCompleteSummarySheet* sheet = open();
    ASSERT_NE(sheet, nullptr);
    click(option(sheet));
    for (const Case& c :
         QList<Case>{{"Ship date closed", "Ship date closed"}, {"", "Failed to create the back-order."}}) {
        SCOPED_TRACE(c.shown.toStdString());
        const size_t before = root->snackBarHost().history().size();
        // One failure is queued for each click. The second has an empty message, which brings up
        // the sheet's own text.
        backend->queueReplyForProcedure(kSave, StandinReply::failure("SP-409", c.message));
        click(ship(sheet));
        ASSERT_TRUE(waitUntil([&] { return root->snackBarHost().history().size() == before + 1; }));
        EXPECT_EQ(root->snackBarHost().history().back().spec.text, c.shown);
        EXPECT_FALSE(sheet->isProcessing());
        // Unlike after a failed shipment, the option stays open to change, because no back-order
        // was saved.
        EXPECT_TRUE(option(sheet)->isEnabled());
        EXPECT_TRUE(sheetOpen());
    }
    // Two clicks give two saves: a failed save is tried again, whereas a successful one is skipped
    // on a retry.
    EXPECT_EQ(requestsFor(kSave).size(), 2);
    EXPECT_TRUE(requestsFor(kUpdate).isEmpty());
}

// Dismissing the sheet does not stop the work it began. The shipment still follows the save, but
// no message appears and the view stays open.
TEST_F(CompleteSheet, ASheetDismissedWhileShippingShowsNothingAfterwards) {
    OrderCompleteSummarySheet* sheet = open();
    ASSERT_NE(sheet, nullptr);
    StandinReply saved = StandinReply::success(R"([{"id":900}])");
    // Both replies are held, so the test can step through the sequence: dismiss during the save,
    // let the save finish, then let the shipment finish.
    saved.hold = true;
    StandinReply shipped = StandinReply::success("[]");
    shipped.hold = true;
    scriptBackOrderAndShipment(saved, shipped);
    click(option(sheet));
    click(ship(sheet));
    ASSERT_TRUE(waitUntil([&] { return backend->heldCount() == 1; }));
    ModalPopup::of(sheet)->dismissByScrim();
    ASSERT_TRUE(waitUntil([&] { return !sheetOpen(); }));
    backend->releaseHeld();
    // The count is back at one, but now for the shipment: it was sent after the save was answered,
    // with the sheet already gone.
    ASSERT_TRUE(waitUntil([&] { return backend->heldCount() == 1 && requestsFor(kUpdate).size() == 1; }));
    backend->releaseHeld();
    // Waits for the shipment and the loading behind it to end, so that a late message or page
    // change would have happened before the checks.
    ASSERT_TRUE(waitUntil([&] { return overlayHidden() && !view().state().isLoading(); }));
    EXPECT_EQ(updateTypes(), QStringList{"MarkShipped"});
    EXPECT_TRUE(root->snackBarHost().history().empty());
    EXPECT_TRUE(shownView);
    EXPECT_EQ(root->navigator().currentPage(), shownView.data());
}

} // namespace
} // namespace qv::test
