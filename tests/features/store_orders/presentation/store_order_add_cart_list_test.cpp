/*
 * Checks how the cart list turns the session's lines into rows: bands by product area, lines that
 * can ship on the chosen day, and faded parts that cannot, each with a reason. A test sets the
 * cart and ship date in the session, opens the list, and compares the rows as plain strings. Edits
 * go through the real row widgets and are then read back from the order, so the whole circle from
 * field to session to redrawn row is covered. One cart line may appear as two rows, and much here
 * guards the sum of those two parts.
 */
#include "features/store_orders/presentation/cart_lines.h"
#include "features/store_orders/presentation/order_entry_fixture.h"
#include "features/store_orders/widgets/store_order_add_cart_list.h"
#include "features/store_orders/widgets/store_order_item_cart.h"
#include "widgets/lists/recycle_list_view.h"

#include <QGraphicsEffect>
#include <QSignalSpy>
#include <QToolButton>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

const DateTime kJune10 = DateTime::fromParts(2025, 6, 10);

class CartListTest : public OrderEntryTest {
protected:
    // The session gets its cart before the list is built, so the first drawing already has the
    // lines. Row 0 exists even for an empty cart, whose heading is still shown, which makes it a
    // sound sign that rows are bound. EXPECT is used because ASSERT cannot stand in a function
    // that returns a value.
    StoreOrderAddCartList* openList(const QList<RUKStoreProductModel>& lines,
                                    std::optional<DateTime> shipDate) {
        appSession();
        setCart(lines, shipDate);
        auto* list = host(new StoreOrderAddCartList);
        EXPECT_TRUE(waitUntil([&] { return list->listView()->rowWidget(0) != nullptr; }));
        return list;
    }

    // Each row as a person reads it: bands by their text, lines by name and quantity, faded lines
    // with their reason.
    static QStringList seen(StoreOrderAddCartList* list) {
        QStringList rows;
        for (int row = 0; row < list->rows().size(); ++row) {
            // A row may have no widget yet. The placeholder keeps the positions right and makes a
            // comparison fail visibly until the waiting caller asks again.
            QWidget* widget = list->listView()->rowWidget(row);
            if (!widget) {
                rows << QStringLiteral("<unbound>");
                continue;
            }
            const QString name = widget->objectName();
            // The space at the bottom is left out, so the result can be shorter than rows();
            // rowShowing has to make up for that.
            if (name == QStringLiteral("cartBottomSpace")) {
                continue;
            }
            if (name != QStringLiteral("cartLineRow")) {
                // A band's label is named after the band's row with "Text" added, so one lookup
                // serves the different bands.
                rows << widget->findChild<QLabel*>(name + QStringLiteral("Text"))->text();
                continue;
            }
            auto* item = widget->findChild<StoreOrderItemCart*>();
            QString line = findByName<QLabel>(item, "cartItemName")->text() + QLatin1Char(' ') +
                           item->quantityField()->text();
            // The fading is a graphics effect that is switched on and off, so its enabled state
            // tells the two kinds of line apart, and a line row without an effect would break this
            // read.
            if (widget->graphicsEffect()->isEnabled()) {
                line = QStringLiteral("faded ") + line;
            }
            auto* chip = findByName<QLabel>(widget, "cartReasonChip");
            // Asks whether the chip is shown within its row, whether or not the window itself is
            // on screen.
            if (chip->isVisibleTo(widget)) {
                line += QStringLiteral(" [") + chip->text() + QLatin1Char(']');
            }
            rows << line;
        }
        return rows;
    }

    // Finds the widget of the first row that reads as the given text, or null. Since seen() drops
    // space rows, the index into its result is the list row less the spaces passed so far: with
    // one space before it, row 5 is read at position 4.
    static QWidget* rowShowing(StoreOrderAddCartList* list, const QString& text) {
        const QStringList rows = seen(list);
        int skipped = 0;
        for (int row = 0; row < list->rows().size(); ++row) {
            if (list->rows().at(row).kind == StoreOrderAddCartList::Row::Kind::space) {
                ++skipped;
                continue;
            }
            if (rows.at(row - skipped) == text) {
                return list->listView()->rowWidget(row);
            }
        }
        return nullptr;
    }

    // No value means that the line is gone from the order, which the removal test waits for.
    std::optional<double> quantityOf(const QString& uuid) {
        for (const RUKStoreProductModel& line : order().products) {
            if (line.orderUUID == uuid) {
                return line.enteredQuantity;
            }
        }
        return std::nullopt;
    }
};

TEST_F(CartListTest, SplitsWhatCannotShipOnTheDayWithItsReason) {
    struct Case {
        const char* name;
        QList<RUKStoreProductModel> lines;
        std::optional<DateTime> shipDate;
        QStringList rows;
    };
    // In the first case 4 of 10 Striploin are in stock and the nearest day is June 12, so 4 ship
    // on June 10 and 6 wait with the date as reason; Ground beef has no stock, so it gets no upper
    // row. In the second the time of day is ignored, and Striploin ships all 10 with only 4 in
    // stock, because for kind 3 stock matters only when the date blocks it. Kind 2 is split by
    // stock even without a ship date: 5 with 3 in stock gives 3 and 2.
    const QList<Case> cases{
        {"kind 3 before its nearest day, kind 2 out of stock",
         {cartLine("u1", "Striploin", 3, 4, 10, "2025-06-12"), cartLine("u2", "Ground beef", 2, 0, 3)},
         kJune10,
         {"My Cart", "FRESH MEAT", "Striploin 4", "Not Available for Selected Ship Date",
          "faded Striploin 6 [Not available until Jun 12, 2025]",
          "faded Ground beef 3 [Insufficient stock]"}},
        {"the same day is not blocked; stock equal to the quantity ships whole",
         {cartLine("u1", "Striploin", 3, 4, 10, "2025-06-10T15:30:00"), cartLine("u2", "Brisket", 2, 5, 5)},
         kJune10,
         {"My Cart", "FRESH MEAT", "Striploin 10", "Brisket 5"}},
        {"without a ship date tracked kinds ship whole, kind 2 is still split",
         {cartLine("u1", "Carcass", 4, 0, 2, "2025-09-01"), cartLine("u2", "Loin", 1, 1, 7, "2025-09-01"),
          cartLine("u3", "Ground beef", 2, 3, 5)},
         std::nullopt,
         {"My Cart", "FRESH MEAT", "Carcass 2", "Loin 7", "Ground beef 3",
          "Not Available for Selected Ship Date", "faded Ground beef 2 [Insufficient stock]"}},
        {"a nearest date that does not read blocks nothing",
         {cartLine("u1", "Loin", 1, 0, 5, "soon")},
         kJune10,
         {"My Cart", "FRESH MEAT", "Loin 5"}},
        {"an empty cart", {}, kJune10, {"My Cart", "0 Items in Cart"}},
    };
    // One list serves all the cases, so each also checks that the rows of the case before are
    // replaced.
    auto* list = openList({}, kJune10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setCart(c.lines, c.shipDate);
        EXPECT_TRUE(waitUntil([&] { return seen(list) == c.rows; })) << seen(list).join(" | ").toStdString();
    }
}

TEST_F(CartListTest, GroupsByAreaSequenceThenName) {
    // Twine and the meats share sequence 1, and the blank area comes first, although its band
    // reads OTHER, which would sort after FRESH MEAT. Inside an area the cart's order stays: Steak
    // before Ribs.
    auto* list = openList({cartLine("a", "Cooler ham", 2, 9, 1, {}, 2, "Cooler Products"),
                           cartLine("b", "Steak", 2, 9, 1, {}, 1, "Fresh Meat"),
                           cartLine("c", "Twine", 2, 9, 1, {}, 1, ""),
                           cartLine("d", "Ribs", 2, 9, 1, {}, 1, "Fresh Meat")},
                          kJune10);
    EXPECT_EQ(seen(list), (QStringList{"My Cart", "OTHER", "Twine 1", "FRESH MEAT", "Steak 1", "Ribs 1",
                                       "COOLER PRODUCTS", "Cooler ham 1"}));
}

TEST_F(CartListTest, ANewQuantityOnEitherPartKeepsTheOtherPartAndRemovalTakesTheWholeLine) {
    auto* list = openList(
        {cartLine("u1", "Striploin", 3, 4, 10, "2025-06-12"), cartLine("u2", "Brisket", 2, 9, 2)}, kJune10);
    QWidget* faded = rowShowing(list, "faded Striploin 6 [Not available until Jun 12, 2025]");
    ASSERT_NE(faded, nullptr);
    auto* field = faded->findChild<QLineEdit*>("cartQtyField");
    // The waiting part is 6 of 10. Typing 8 there leaves the 4 in stock alone, so the whole line
    // becomes 4 + 8 = 12.
    typeInto(field, "8");
    QTest::keyClick(field, Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return quantityOf("u1") == 12.0; }));
    // The session changes before the row is redrawn, so each has its own wait.
    EXPECT_TRUE(waitUntil([&] {
        return seen(list).contains("faded Striploin 8 [Not available until Jun 12, 2025]");
    })) << seen(list).join(" | ").toStdString();

    for (const QString& part : {QStringLiteral("Striploin 4"),
                                QStringLiteral("faded Striploin 8 [Not available until Jun 12, 2025]")}) {
        SCOPED_TRACE(part.toStdString());
        // Looked up anew for each part, because the row widget may be bound to another row after a
        // redraw.
        QWidget* row = rowShowing(list, part);
        ASSERT_NE(row, nullptr);
        findByName<QToolButton>(row, "cartItemDelete")->click();
        DialogPopup* question = root->dialogHost().topDialog();
        ASSERT_NE(question, nullptr);
        EXPECT_EQ(question->title(), "Remove Item?");
        EXPECT_EQ(question->message(), "Product will be removed from your cart.\n Continue?");
        EXPECT_EQ(question->actionLabels(), (QStringList{"Cancel", "Confirm"}));
        question->press("Cancel");
        // Lets whatever Cancel sets off run before the quantity is checked, or a wrong removal
        // could come too late to be seen.
        QCoreApplication::processEvents();
        EXPECT_EQ(quantityOf("u1"), 12.0);
    }
    // Confirmed from the waiting part, yet the 4 in stock must go too: both rows stand for the
    // same line u1.
    rowShowing(list, "faded Striploin 8 [Not available until Jun 12, 2025]")
        ->findChild<QToolButton*>("cartItemDelete")
        ->click();
    root->dialogHost().topDialog()->press("Confirm");
    ASSERT_TRUE(waitUntil([&] { return !quantityOf("u1"); }));
    EXPECT_TRUE(waitUntil([&] { return seen(list) == QStringList({"My Cart", "FRESH MEAT", "Brisket 2"}); }));
}

TEST_F(CartListTest, TouchingAPartOfASplitLineChangesOnlyThatPart) {
    const QString available = QStringLiteral("Ham 3");
    const QString waiting = QStringLiteral("faded Ham 2 [Insufficient stock]");
    // In each case the upper row ends at Ham 3, since the result never falls below the 3 in stock;
    // only the waiting number differs.
    const auto rows = [](int waitingPart) {
        return QStringList{"My Cart", "FRESH MEAT", "Ham 3", "Not Available for Selected Ship Date",
                           QStringLiteral("faded Ham %1 [Insufficient stock]").arg(waitingPart)};
    };
    struct Case {
        const char* name;
        QString part;
        QString action; // visit, enter, plus or minus
        QString typed;  // typed first, when not empty
        double line;
        int waitingShown;
    };
    // The new line is the changed part plus the untouched one, and is then split again by stock.
    // Minus on the available part gives 2 + 2 = 4, which shows as 3 and 1, so the drop appears in
    // the waiting row. Typing 4 in the waiting part gives 3 + 4 = 7, shown as 3 and 4.
    const QList<Case> cases{
        {"visit the available part", available, "visit", "", 5, 2},
        {"visit the waiting part", waiting, "visit", "", 5, 2},
        {"Enter on the available part without typing", available, "enter", "", 5, 2},
        {"the shown number typed again", waiting, "enter", "2", 5, 2},
        {"minus on the waiting part", waiting, "minus", "", 4, 1},
        {"plus on the waiting part", waiting, "plus", "", 6, 3},
        {"minus on the available part", available, "minus", "", 4, 1},
        {"type 2 in the available part", available, "enter", "2", 4, 1},
        {"type 4 in the waiting part", waiting, "enter", "4", 7, 4},
    };
    // A line of 5 with 3 in stock: 3 go now, 2 wait.
    const RUKStoreProductModel ham = cartLine("u1", "Ham", 2, 3, 5);
    auto* list = openList({ham}, kJune10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the line back to 5, so that no case builds on the result of the one before.
        setCart({ham}, kJune10);
        ASSERT_TRUE(waitUntil([&] { return seen(list) == rows(2); })) << seen(list).join(" | ").toStdString();
        // Ship date requests serve as the trace of a change that was sent on; the number before
        // the action is the base to compare with.
        const qsizetype queries = gateway->callsTo(kShipDates).size();
        QWidget* row = rowShowing(list, c.part);
        ASSERT_NE(row, nullptr);
        auto* field = row->findChild<QLineEdit*>("cartQtyField");
        if (c.action == "plus" || c.action == "minus") {
            findByName<QToolButton>(row, c.action == "plus" ? "cartQtyPlus" : "cartQtyMinus")->click();
        } else {
            field->setFocus();
            if (!c.typed.isEmpty()) {
                typeInto(field, c.typed);
            }
            if (c.action == "enter") {
                QTest::keyClick(field, Qt::Key_Return);
            } else {
                // Leaving the field is a commit as well, so a plain visit must be recognised as no
                // change.
                field->clearFocus();
            }
        }
        // Quantity and rows are awaited together, because either alone could match for a moment in
        // the middle of an update.
        EXPECT_TRUE(waitUntil([&] { return quantityOf("u1") == c.line && seen(list) == rows(c.waitingShown); }))
            << quantityOf("u1").value_or(-1) << " " << seen(list).join(" | ").toStdString();
        // In these cases the wait above can succeed at once, as the expected state is also the
        // starting one. The events are therefore run and the numbers checked again, to catch a
        // change that comes late.
        if (c.line == ham.enteredQuantity) {
            // Nothing was sent: the line was never touched.
            QCoreApplication::processEvents();
            EXPECT_EQ(gateway->callsTo(kShipDates).size(), queries);
            EXPECT_EQ(quantityOf("u1"), ham.enteredQuantity);
        }
    }
}

TEST_F(CartListTest, APartsNewQuantityAddsTheOtherPartToTheFieldsFourDecimals) {
    // An entry holds the part that a row shows and then the whole line it belongs to. Here both
    // are 2.5, so there is no other part to add and the new quantity stands as it is.
    StoreOrderAddCartList::Entry whole{cartLine("u1", "Ham", 2, 9, 2.5), cartLine("u1", "Ham", 2, 9, 2.5)};
    const RUKStoreProductModel line = cartLine("u1", "Ham", 2, 0.3, 0.5);
    StoreOrderAddCartList::Entry inStock{line.copyWith({.enteredQuantity = 0.3}), line};
    // Computed as 0.5 - 0.3 instead of written as 0.2, so that it carries any binary remainder
    // that a real split would have.
    StoreOrderAddCartList::Entry waiting{line.copyWith({.enteredQuantity = 0.5 - 0.3}), line};
    struct Case {
        const char* name;
        StoreOrderAddCartList::Entry entry;
        double part;
        double line;
    };
    // In stock: 1.1 plus the waiting 0.2 gives 1.3. Waiting: 0.1 plus the 0.3 in stock gives 0.4.
    // The comparison is exact, so a sum that is not brought to four decimals can fail on its last
    // binary digits.
    for (const Case& c : {Case{"a whole line", whole, 7.25, 7.25}, Case{"the part in stock", inStock, 1.1, 1.3},
                          Case{"the waiting part", waiting, 0.1, 0.4}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StoreOrderAddCartList::lineQuantityAfter(c.entry, c.part), c.line);
    }
}

TEST_F(CartListTest, RedrawsOnlyForShipDateAndLinesAndShowsNamesAsTyped) {
    auto* list = openList({cartLine("u1", "<i>Ham</i>", 3, 0, 2, "2025-06-11")}, kJune10);
    auto* name = findByName<QLabel>(list, "cartItemName");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), "<i>Ham</i>");
    // With the plain text format a name that contains tags is drawn letter by letter and not as
    // markup.
    EXPECT_EQ(name->textFormat(), Qt::PlainText);

    // Attached once the list is filled, so the first drawing is not counted. Both signals are
    // watched, since a redraw may come as a reset or as changed rows.
    QSignalSpy resets(list->listView()->model(), &QAbstractItemModel::modelReset);
    QSignalSpy changes(list->listView()->model(), &QAbstractItemModel::dataChanged);
    // The customer and the search word live in the same session as the cart, but they must not
    // cause a redraw.
    appSession().updateCustomerInfo({0, {}, QStringLiteral("Dana"), QStringLiteral("Cruz")});
    appSession().updateSearchKeyword(QStringLiteral("ham"));
    QCoreApplication::processEvents();
    EXPECT_EQ(resets.size() + changes.size(), 0);

    // June 11 is the line's nearest day, so it is no longer blocked and its rows really have to
    // change.
    appSession().updateShipDate(QStringLiteral("2025-06-11"));
    EXPECT_TRUE(waitUntil([&] { return changes.size() + resets.size() > 0; }));
}

TEST_F(CartListTest, ASessionChangeLeavesTheFocusedFieldAsTyped) {
    // A stock of 99 keeps both lines whole, so the field stands for the entire line.
    auto* list = openList({cartLine("u1", "Brisket", 2, 99, 2), cartLine("u2", "Ribs", 2, 99, 1)}, kJune10);
    auto* field = rowShowing(list, "Brisket 2")->findChild<QLineEdit*>("cartQtyField");
    typeInto(field, "7.25");
    appSession().updateProductQuantity("u1", 5);
    appSession().updateProductQuantity("u2", 3);
    // Ribs showing 3 proves that the list has taken in the session changes; only then does the
    // untouched 7.25 in the other field mean anything.
    ASSERT_TRUE(waitUntil([&] { return seen(list).contains("Ribs 3"); }));
    EXPECT_EQ(field->text(), "7.25");
    EXPECT_TRUE(field->hasFocus());
    // The commit puts the typed 7.25 over the 5 that the session set in the meantime.
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_TRUE(waitUntil([&] { return quantityOf("u1") == 7.25 && seen(list).contains("Brisket 7.25"); }));
}

TEST_F(CartListTest, Screenshots) {
    if (qEnvironmentVariableIsEmpty("QV_SCREENSHOT_DIR")) {
        GTEST_SKIP() << "set QV_SCREENSHOT_DIR to write them";
    }
    useAppTheme();
    RUKStoreProductModel boxed =
        cartLine("u3", "Pork shoulder, bone-in, skin on", 1, 20, 3, "2025-06-09", 2, "Cooler Products");
    boxed.nextAvailableShipDate = QStringLiteral("2025-06-16");
    // Matches the ID of the option filled in below, so that the id and the attached option agree.
    boxed.selectedScanOptionID = 7;
    ProductScanOptionModel option;
    option.ID = 7;
    option.Quantity = 6;
    option.PrePackedQty = 2.5;
    option.PrePackedUnitSymbol = QStringLiteral("lb");
    option.PerQTYUnitSymbol = QStringLiteral("pc");
    option.OptionUnitName = QStringLiteral("Box");
    boxed.selectedScanOption = option;
    boxed.productRUKUnitSymbol = QStringLiteral("Box");
    auto* list = openList(
        {cartLine("u1", "Striploin", 3, 4, 10, "2025-06-12"), cartLine("u2", "Ground beef", 2, 0, 3), boxed},
        kJune10);
    // Both widths are drawn from the same list, with a short wait after each resize for layout and
    // painting.
    for (const QSize size : {QSize(1000, 860), QSize(420, 860)}) {
        root->resize(size);
        QTest::qWait(50);
        saveScreenshot(root.get(), QStringLiteral("cart_list_%1.png").arg(size.width()));
    }
    Q_UNUSED(list);
}

} // namespace
} // namespace qv::test
