/*
 * Checks a single cart line widget on its own: how it shows a quantity for its unit, what its
 * field accepts, what it reports and which captions it displays. The widget does not change the
 * order itself; it hands new quantities and removals to two callbacks, which the fixture collects.
 * A test plays the owner by calling setProduct with the next state of the line. Typing, Enter, the
 * step buttons and loss of focus all lead to a report, held to the range 1 to 999999 and left out
 * when the shown quantity did not change.
 */
#include "features/store_orders/presentation/cart_lines.h"
#include "features/store_orders/presentation/order_entry_fixture.h"
#include "features/store_orders/widgets/store_order_item_cart.h"
#include "support/grab_colors.h"
#include "widgets/elements/elided_label.h"

#include <QFontMetricsF>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

// Kind 2 with a stock of 99, so stock plays no part here. The uuid is "u1" unless a test replaces
// it.
RUKStoreProductModel inUnit(const QString& symbol, double entered) {
    return cartLine("u1", "Ham", 2, 99, entered).copyWith({.productRUKUnitSymbol = symbol});
}

// Only the count varies, because the packaging text has one form for a single pack and another for
// several.
ProductScanOptionModel boxOf(double quantity) {
    ProductScanOptionModel option;
    option.ID = 7;
    option.Quantity = quantity;
    option.PrePackedQty = 2.5;
    option.PrePackedUnitSymbol = QStringLiteral("lb");
    option.PerQTYUnitSymbol = QStringLiteral("pc");
    option.OptionUnitName = QStringLiteral("Box");
    return option;
}

// One cart line on a page, with a second field to move the focus to; what it reports is kept.
class ItemCartTest : public OrderEntryTest {
protected:
    // Must run before the other helpers, which use the item and the second field it creates. The
    // callbacks only record; nothing feeds a reported quantity back into the widget, so the line
    // keeps its old value until a test calls setProduct.
    StoreOrderItemCart* show(const RUKStoreProductModel& line) {
        auto* pageWidget = new QWidget;
        auto* column = new QVBoxLayout(pageWidget);
        item = new StoreOrderItemCart(
            line, [this](const RUKStoreProductModel& shown) { removals << shown; },
            [this](const QString& uuid, double quantity) {
                reports << std::pair{uuid, quantity};
            },
            pageWidget);
        elsewhere = new QLineEdit(pageWidget);
        column->addWidget(item);
        column->addWidget(elsewhere);
        column->addStretch(1);
        host(pageWidget);
        return item;
    }
    QLineEdit* field() const { return item->quantityField(); }
    // A missing label and a hidden one both read as "<hidden>", which lets a table of cases expect
    // an absent caption like any other text.
    QString text(const char* name) const {
        auto* label = findByName<QLabel>(item, name);
        return label && label->isVisibleTo(item) ? label->text() : QStringLiteral("<hidden>");
    }
    // Moving the focus to the second field is what makes the quantity field commit; the events are
    // then run so that the report is in before the caller looks.
    void leaveField() {
        elsewhere->setFocus();
        QCoreApplication::processEvents();
    }

    StoreOrderItemCart* item = nullptr;
    QLineEdit* elsewhere = nullptr;
    QList<std::pair<QString, double>> reports;
    QList<RUKStoreProductModel> removals;
};

TEST_F(ItemCartTest, ShowsQuantitiesInTheUnitsWay) {
    struct Case {
        QString unit;
        double entered;
        QString shown;
    };
    // Counted units show whole numbers cut off and not rounded, so 7.9 pieces read 7 and 2.7 cases
    // read 2, and the unit is matched without regard to case. Weights keep up to four decimals and
    // drop trailing zeros: 0.33333 shows as 0.3333 and 3.0 as 3.
    const QList<Case> cases{{"PIECE", 7.9, "7"},        {"lbs", 3.25, "3.25"}, {"lbs", 3.0, "3"},
                            {"lbs", 0.33333, "0.3333"}, {"cAsE", 2.7, "2"},    {"Case", 3, "3"},
                            {"kg", 0.125, "0.125"},     {"kg", 2, "2"}};
    show(inUnit("lbs", 1));
    for (const Case& c : cases) {
        SCOPED_TRACE((c.unit + " " + QString::number(c.entered)).toStdString());
        // The changed orderUUID makes each case a different line instead of a new state of the
        // previous one.
        item->setProduct(
            inUnit(c.unit, c.entered).copyWith({.orderUUID = c.unit + QString::number(c.entered)}));
        EXPECT_EQ(field()->text(), c.shown);
    }
}

// The largest quantity shows whole: the field draws it alike with the cursor at its start and at its
// end, which it would not if it had to scroll the text to show the cursor.
TEST_F(ItemCartTest, TheLargestQuantityShowsWholeInTheField) {
    useAppTheme(); // its input rule gives the field the font it is drawn in
    show(inUnit("PIECE", 999999));
    ASSERT_EQ(field()->text(), "999999");
    // Lets pending layout and style work finish, so that both pictures are taken at the same size.
    QCoreApplication::processEvents();
    field()->setCursorPosition(0);
    const QImage atStart = field()->grab().toImage();
    // Position 6 is the end of the six digits, where a field that is too narrow would have to
    // scroll.
    field()->setCursorPosition(6);
    const QImage atEnd = field()->grab().toImage();
    saveGrabIfAsked(field(), QStringLiteral("cart_quantity_field.png"));
    EXPECT_EQ(atStart, atEnd) << "the field scrolls its text: " << field()->width() << " wide";
}

TEST_F(ItemCartTest, TypingKeepsOnlyWhatTheUnitAllows) {
    struct Case {
        QString unit;
        QString typed;
        QString kept;
    };
    // Characters that do not fit are dropped and the rest is kept. The fifth decimal of 12.34567
    // is refused and not rounded up, the second point of 1.2.3 vanishes to leave 1.23, and a
    // counted unit takes no point at all, so 3.5 becomes 35.
    const QList<Case> cases{{"lbs", "12.34567", "12.3456"},
                            {"Pack", "3.5", "35"},
                            {"lbs", "1.2.3", "1.23"},
                            {"PIECES", "-4x", "4"}};
    show(inUnit("lbs", 1));
    for (const Case& c : cases) {
        SCOPED_TRACE((c.unit + " " + c.typed).toStdString());
        item->setProduct(inUnit(c.unit, 1).copyWith({.orderUUID = c.unit + c.typed}));
        typeInto(field(), c.typed);
        EXPECT_EQ(field()->text(), c.kept);
    }
}

TEST_F(ItemCartTest, StepsAndCommitsStayWithinOneTo999999) {
    struct Case {
        const char* name;
        QString unit;
        double entered;
        QString typed; // typed into the field first, when not empty
        QString action;
        std::optional<double> reported; // none: the shown quantity stayed, so nothing is reported
        QString shown;
    };
    // A step is taken first and then held to the range: 999998.5 + 1 gives 999999 and 1.25 - 1
    // gives 1. A step starts from what was typed, so 4.5 becomes 5.5 and not 3. An emptied field
    // or a lone point is no quantity, so the old one returns without a report. For 2.7 cases the
    // field shows 2, and leaving it at that reports nothing, so the hidden fraction is not lost by
    // a mere visit.
    const QList<Case> cases{
        {"plus near the top", "lbs", 999998.5, "", "plus", 999999, "999999"},
        {"plus at the top", "lbs", 999999, "", "plus", std::nullopt, "999999"},
        {"minus near the bottom", "lbs", 1.25, "", "minus", 1, "1"},
        {"minus at 1", "lbs", 1, "", "minus", std::nullopt, "1"},
        {"plus on a fraction", "lbs", 2.5, "", "plus", 3.5, "3.5"},
        {"plus on what was typed", "lbs", 2, "4.5", "plus", 5.5, "5.5"},
        {"a tiny amount left", "lbs", 3, "0.0004", "leave", 1, "1"},
        {"zero with Enter", "kg", 3, "0", "enter", 1, "1"},
        {"too many for a counted unit", "PIECE", 3, "1000000", "enter", 999999, "999999"},
        {"emptied and left", "lbs", 3.25, "", "empty", std::nullopt, "3.25"},
        {"a lone point and left", "lbs", 6, ".", "leave", std::nullopt, "6"},
        {"a counted unit's fraction left as shown", "CASE", 2.7, "", "leave", std::nullopt, "2"},
        {"a counted unit's fraction typed anew", "CASE", 2.7, "3", "enter", 3, "3"},
    };
    show(inUnit("lbs", 1));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case's name serves as the uuid, so the report also proves which line it was made
        // for.
        item->setProduct(inUnit(c.unit, c.entered).copyWith({.orderUUID = QString::fromLatin1(c.name)}));
        // Cleared after setProduct, so that only what the action itself causes is counted.
        reports.clear();
        if (!c.typed.isEmpty()) {
            typeInto(field(), c.typed);
        }
        if (c.action == "plus" || c.action == "minus") {
            findByName<QToolButton>(item, c.action == "plus" ? "cartQtyPlus" : "cartQtyMinus")->click();
        } else if (c.action == "enter") {
            QTest::keyClick(field(), Qt::Key_Return);
        } else {
            field()->setFocus(); // a visit, when nothing was typed
            if (c.action == "empty") {
                // The typed text replaces the old one and the letter is refused, which leaves the
                // field empty.
                typeInto(field(), "x"); // nothing a quantity field keeps
                ASSERT_EQ(field()->text(), "");
            }
            leaveField();
        }
        if (c.reported) {
            ASSERT_FALSE(reports.isEmpty());
            // Only the first report is compared: one action can commit twice, as Enter does when
            // it also leaves the field.
            EXPECT_EQ(reports.first(), std::pair(QString::fromLatin1(c.name), *c.reported));
        } else {
            EXPECT_TRUE(reports.isEmpty());
        }
        EXPECT_EQ(field()->text(), c.shown);
        // Gives up the focus before the next case, since a focused field may keep its text when a
        // new product is set.
        leaveField();
    }
}

TEST_F(ItemCartTest, CommitsReportChangesOnlyAndAFocusedFieldKeepsWhatIsTyped) {
    show(inUnit("lbs", 2));
    typeInto(field(), "7.5");
    // The field has the focus, so the new 4 goes into the line but not over the typed 7.5.
    item->setProduct(inUnit("lbs", 4)); // the session changed meanwhile
    EXPECT_EQ(field()->text(), "7.5");
    QTest::keyClick(field(), Qt::Key_Return);
    // Enter commits and leaves the field, which commits again while the line still shows 4.
    EXPECT_EQ(reports, (QList<std::pair<QString, double>>{{"u1", 7.5}, {"u1", 7.5}}));
    EXPECT_FALSE(field()->hasFocus());
    item->setProduct(inUnit("lbs", 7.5)); // the owner took it
    // The line now holds 7.5 as well, so a visit finds nothing new and the count stays at 2.
    field()->setFocus();
    leaveField();
    EXPECT_EQ(reports.size(), 2);
    typeInto(field(), "6");
    leaveField();
    EXPECT_EQ(reports.last(), std::pair(QStringLiteral("u1"), 6.0));

    // Without focus the field follows the line again, even though the 6 just reported was not
    // taken over by the owner.
    item->setProduct(inUnit("lbs", 9));
    EXPECT_EQ(field()->text(), "9");
    findByName<QToolButton>(item, "cartItemDelete")->click();
    ASSERT_EQ(removals.size(), 1);
    // The delete button hands over the line as last set, with 9, and not the one the widget was
    // created with.
    EXPECT_EQ(removals.first().enteredQuantity, 9);
}

TEST_F(ItemCartTest, PackagingUnitCaptionAndShipHints) {
    const RUKStoreProductModel plain = inUnit("lbs", 1);
    const RUKStoreProductModel boxed =
        plain.copyWith({.selectedScanOptionID = 7, .selectedScanOption = boxOf(6)});
    struct Case {
        const char* name;
        RUKStoreProductModel line;
        QString packaging, caption, nearest, next;
    };
    // Six packs of 2.5 lb are written with count and piece unit, while a single pack shortens to
    // "2.5 lb per Box". Without an option the unit's name stands in; a unit id of 0 hides only the
    // caption. The ship hints appear for kinds 3 and 4 but not for kind 2. A date that does not
    // read leaves its hint visible with nothing after the colon, whereas a date that is not set
    // hides the hint.
    const QList<Case> cases{
        {"a box of six", boxed, "6  x 2.5 lb pc per Box", "(box)", "<hidden>", "<hidden>"},
        {"a box of one", boxed.copyWith({.selectedScanOption = boxOf(1)}), "2.5 lb per Box", "(box)",
         "<hidden>", "<hidden>"},
        {"no option", plain, "Pound", "(pound)", "<hidden>", "<hidden>"},
        {"no unit at all", plain.copyWith({.productRUKUnitId = 0}), "Pound", "<hidden>", "<hidden>",
         "<hidden>"},
        {"kind 2 with dates",
         plain.copyWith({.nearestAvailableShipDate = "2025-06-12", .nextAvailableShipDate = "2025-06-16"}),
         "Pound", "(pound)", "<hidden>", "<hidden>"},
        {"kind 3 with dates",
         plain.copyWith({.isProcessedProduct = 3,
                         .nearestAvailableShipDate = "2025-06-12T00:00:00",
                         .nextAvailableShipDate = "2025-03-07"}),
         "Pound", "(pound)", "Nearest ship: Jun 12, 2025", "Next ship: Mar 7, 2025"},
        {"kind 4 with a date that does not read",
         plain.copyWith({.isProcessedProduct = 4, .nearestAvailableShipDate = "soon"}), "Pound", "(pound)",
         "Nearest ship: ", "<hidden>"},
    };
    // One widget goes through all the cases, so a caption left over from the case before would be
    // noticed.
    show(plain);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        item->setProduct(c.line);
        EXPECT_EQ(text("cartItemPackaging"), c.packaging);
        EXPECT_EQ(text("cartUnitCaption"), c.caption);
        EXPECT_EQ(text("cartItemNearestShip"), c.nearest);
        EXPECT_EQ(text("cartItemNextShip"), c.next);
    }
}

// At 420 the ship hints end in "…" where they are cut, and the stepper's buttons stand beside the
// quantity field, never over its frame.
TEST_F(ItemCartTest, AtANarrowWindowTheHintsAreElidedAndTheStepperKeepsApart) {
    useAppTheme();
    root->resize(420, 860);
    show(inUnit("lbs", 1).copyWith({.isProcessedProduct = 3,
                                    .nearestAvailableShipDate = "2025-03-07",
                                    .nextAvailableShipDate = "2025-03-14"}));
    ASSERT_TRUE(waitUntil([&] {
        // Pending layout requests are delivered by hand on each try, so the sizes checked below
        // are the settled ones.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        return root->width() == 420 && item->isVisible() && item->width() <= 420;
    }));
    saveGrabIfAsked(item, QStringLiteral("cart_line_420.png"));
    for (const char* name : {"cartItemNearestShip", "cartItemNextShip"}) {
        SCOPED_TRACE(name);
        auto* hint = findByName<ElidedLabel>(item, name);
        ASSERT_NE(hint, nullptr);
        const QString shown = hint->shownText();
        EXPECT_TRUE(shown == hint->text() || shown.endsWith(QStringLiteral("…"))) << shown.toStdString();
        // The drawn text has to fit the label's inner width; the half pixel allows for fractional
        // text widths against whole pixel widgets.
        EXPECT_LE(QFontMetricsF(hint->font()).horizontalAdvance(shown), hint->contentsRect().width() + 0.5);
    }
    // Brings each frame into the item's coordinates, since widgets inside different parents cannot
    // be compared by their own positions.
    const auto frameOf = [&](const char* name) {
        auto* w = findByName<QWidget>(item, name);
        return QRect(w->mapTo(item, QPoint()), w->size());
    };
    EXPECT_FALSE(frameOf("cartQtyPlus").intersects(frameOf("cartQtyField")));
    EXPECT_FALSE(frameOf("cartQtyMinus").intersects(frameOf("cartQtyField")));
    // The delete button must end inside the item, or the narrow window would cut it off.
    EXPECT_LE(frameOf("cartItemDelete").right(), item->width());
}

} // namespace
} // namespace qv::test
