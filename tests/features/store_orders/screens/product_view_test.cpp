/*
 * Checks the product view page: how an item detail becomes rows, option chips and a quantity, and
 * what of it reaches the cart. The plain tests call the row and quantity functions directly. The
 * page tests mostly start from openView, which fills the session, sets the gateway's reply, opens
 * the page and waits for the detail. A typed or stepped quantity then goes into the session's view
 * selection, and adding to the cart makes an order line of it and opens the search page. Two tests
 * open the page themselves, to look at it before a detail has arrived.
 */
#include "features/store_orders/widgets/option_chooser.h"
#include "features/store_orders/widgets/product_search_cart_button.h"
#include "features/store_orders/widgets/product_view_details.h"
#include "features/store_orders/widgets/purchase_panel.h"
#include "product_pages_fixture.h"
#include "support/driven_clock.h"
#include "support/grab_colors.h"
#include "widgets/elements/skeleton.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

// An option of product 40, the id that detail uses too. Quantity is the number of pieces in one
// unit and prePacked the weight of a piece, so option(7, "Case", 4, 2.5) stands for 4 × 2.5 = 10
// kg a case.
ProductScanOptionModel option(qint64 id, const QString& name, double quantity, double prePacked) {
    return ProductScanOptionModel::empty().copyWith({.ID = id,
                                                     .ProductID = 40,
                                                     .OptionUnitName = QStringLiteral("Case"),
                                                     .Name = name,
                                                     .Quantity = quantity,
                                                     .PerQTYUnitSymbol = QStringLiteral("pc"),
                                                     .PrePackedQty = prePacked,
                                                     .PrePackedUnitSymbol = QStringLiteral("kg"),
                                                     .CreatedDate = DateTime::fromParts(2024, 1, 2)});
}

InventoryProductInfo inventory() {
    InventoryProductInfo info;
    info.Code = QStringLiteral("P-0040");
    info.SupplierName = QStringLiteral("RUK");
    info.RUKUnitName = QStringLiteral("Pounds");
    info.StockQty = 42.5;
    info.StockQTY_Freezer = QStringLiteral("7.25");
    return info;
}

// Passing std::nullopt for info gives a detail without an inventory record, which is not the same
// as a record with empty fields. An empty options list leads to a free quantity field in place of
// the stepper.
RUKOrderItemDetailModel detail(qint64 productType, QList<ProductScanOptionModel> options,
                               std::optional<InventoryProductInfo> info = inventory()) {
    RUKOrderItemDetailModel d = RUKOrderItemDetailModel::empty();
    d.id = 40;
    d.name = QStringLiteral("Beef brisket");
    d.productTypeID = productType;
    d.scanOptionList = std::move(options);
    d.inventoryProductInfo = std::move(info);
    d.nearestAvailableShipDate = QStringLiteral("2025-07-16T00:00:00");
    d.nextAvailableShipDate = QStringLiteral("2025-07-18T00:00:00");
    d.isProcessedProduct = 3;
    return d;
}

class ProductViewPageTest : public ProductPagesTest {
protected:
    // The view of the frozen brisket over the detail, once the detail shows.
    StoreOrderViewProduct* openView(const RUKOrderItemDetailModel& shown, qint64 inventoryTypeId = 3) {
        // The order comes first, because orderFor puts a new order into the session and would
        // discard a product chosen before it. inventoryTypeId goes into the product alone and
        // decides which stock row the page shows.
        orderFor(1, {"3"});
        gateway->answer(kDetail, RecordingOrderGateway::rows(json::writeCompactText(ordered_json::array({shown.toJson()}))));
        // The spaces around the name tell trimmed from untrimmed text: the page shows the name
        // without them, the cart line keeps them.
        brisket = product(40, "  Beef brisket ", "Frozen Products", "Beef", inventoryTypeId);
        // No search card is tapped here, so the chosen product and customer type are recorded by
        // hand before the page opens.
        appSession().updateViewSelectedProduct(40, 1);
        StoreOrderViewProduct* page = moveToPage<StoreOrderViewProduct>(viewProductPage(brisket));
        EXPECT_TRUE(waitUntil([&] { return page->content() && page->content()->isLoaded(); }));
        return page;
    }
    static QString value(QWidget* page, const QString& label) {
        // Value labels are found by object name, "detailValue:" followed by the row's label. A
        // missing row gives "(none)", whereas a row without a value shows "—", so tests can tell
        // the two apart.
        auto* found = page->findChild<QLabel*>(QStringLiteral("detailValue:") + label);
        return found ? found->text() : QStringLiteral("(none)");
    }
    static QString valueColor(QWidget* page, const QString& label) {
        auto* found = page->findChild<QLabel*>(QStringLiteral("detailValue:") + label);
        return found && found->styleSheet().contains("#212121") ? "none" : found ? found->styleSheet() : "(none)";
    }
    RUKProductViewSession selection() { return order().orderViewSession.value_or(RUKProductViewSession::empty()); }

    RUKStoreProductModel brisket;
};

TEST_F(ProductViewPageTest, PanelsStandSideBySideFrom768AndWidenFrom1024) {
    useAppThemeForScreenshots();
    StoreOrderViewProduct* page = openView(detail(1, {option(1, "Case", 4, 2.5)}));
    struct Case {
        int width;
        bool sideBySide;
        int image;
        int panel;
    };
    // 767 and 768 lie on both sides of the switch from stacked to side by side. At 1024 the
    // picture has grown from 220 to 280 px and the purchase panel from 260 to 300.
    for (const Case& c : QList<Case>{{767, false, 0, 0}, {768, true, 220, 260}, {1024, true, 280, 300}}) {
        SCOPED_TRACE(c.width);
        page = widened<StoreOrderViewProduct>(c.width);
        ProductViewContent* content = page->content();
        ASSERT_TRUE(waitUntil([&] { return content->isSideBySide() == c.sideBySide; }));
        QCoreApplication::processEvents();
        QWidget* image = content->imagePanel();
        QWidget* info = content->infoColumn();
        QWidget* panel = content->purchasePanel();
        if (c.sideBySide) {
            EXPECT_EQ(image->width(), c.image);
            EXPECT_EQ(panel->width(), c.panel);
            EXPECT_EQ(image->height(), image->width()); // square
            EXPECT_EQ(image->y(), panel->y());
            EXPECT_LT(image->x(), info->x());
            EXPECT_LT(info->x(), panel->x());
        } else {
            EXPECT_LT(info->y(), panel->y());
            EXPECT_LT(panel->y(), image->y()); // the picture last
        }
    }
    page = widened<StoreOrderViewProduct>(1400);
    saveScreenshot(page, "product_view_1400.png");
    page = widened<StoreOrderViewProduct>(700);
    saveScreenshot(page, "product_view_700.png");
}

TEST(ProductDetailRows, StockFollowsTheStorageAreaAndTheSupplierIsReadExactly) {
    // Takes a function that fills one stock field. The freezer stock set by inventory() is cleared
    // first, so a case sees just the field it names.
    const auto withStock = [](void (*set)(InventoryProductInfo&)) {
        InventoryProductInfo info = inventory();
        info.StockQTY_Freezer.reset();
        set(info);
        return std::optional(info);
    };
    struct Case {
        const char* name;
        qint64 area;
        std::optional<InventoryProductInfo> info;
        std::optional<ProductDetailRow> stock;
    };
    // The areas treat missing stock differently. The freezer says "Out of Stock" in red for "0",
    // for an absent figure and for a missing record. Dry storage shows "0 " in red when a figure
    // is given but is zero or not a number, and without a colour when there is none. Figures get a
    // thousands separator and keep a trailing space, so "2500" becomes "2,500 ".
    const QList<Case> cases{
        {"cooler", 2, withStock([](InventoryProductInfo& i) { i.StockQTY_Cooler = "2500"; }),
         ProductDetailRow{"Stock (Cooler)", "2,500 ", std::nullopt}},
        {"freezer", 3, withStock([](InventoryProductInfo& i) { i.StockQTY_Freezer = "7.25"; }),
         ProductDetailRow{"Stock (Freezer)", "7.25 ", kStockGreen}},
        {"freezer empty", 3, withStock([](InventoryProductInfo& i) { i.StockQTY_Freezer = "0"; }),
         ProductDetailRow{"Stock (Freezer)", "Out of Stock", kStockRed}},
        {"freezer absent", 3, withStock([](InventoryProductInfo&) {}),
         ProductDetailRow{"Stock (Freezer)", "Out of Stock", kStockRed}},
        {"dry words", 4, withStock([](InventoryProductInfo& i) { i.StockQTY_DryStorage = "abc"; }),
         ProductDetailRow{"Stock (Dry Storage)", "0 ", kStockRed}},
        {"dry zero", 4, withStock([](InventoryProductInfo& i) { i.StockQTY_DryStorage = "0"; }),
         ProductDetailRow{"Stock (Dry Storage)", "0 ", kStockRed}},
        {"dry", 4, withStock([](InventoryProductInfo& i) { i.StockQTY_DryStorage = "1234.5"; }),
         ProductDetailRow{"Stock (Dry Storage)", "1,234.5 ", std::nullopt}},
        {"dry absent", 4, withStock([](InventoryProductInfo&) {}), ProductDetailRow{"Stock (Dry Storage)", "0 ", std::nullopt}},
        {"fresh meat", 1, inventory(), std::nullopt},
        {"no record, freezer", 3, std::nullopt, ProductDetailRow{"Stock (Freezer)", "Out of Stock", kStockRed}},
        {"no record, cooler", 2, std::nullopt, ProductDetailRow{"Stock (Cooler)", "0 ", std::nullopt}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(stockRow(c.area, c.info), c.stock);
    }

    struct Supplier {
        std::optional<QString> name;
        QString shown;
    };
    // Only the exact text "RUK" is replaced by the full company name. A trailing space or lower
    // case is enough to leave the text as it came, and a missing name gives a dash.
    for (const Supplier& s : QList<Supplier>{{"RUK", "Halvane Meat Packing Co. LTD."},
                                             {"RUK ", "RUK "},
                                             {"ruk", "ruk"},
                                             {std::nullopt, "—"}}) {
        SCOPED_TRACE(s.shown.toStdString());
        InventoryProductInfo info = inventory();
        info.SupplierName = s.name;
        EXPECT_EQ(productDetailRows(detail(1, {}, info), 1).at(1).value, s.shown);
    }
    const QList<ProductDetailRow> bare = productDetailRows(detail(1, {}, std::nullopt), 1);
    ASSERT_EQ(bare.size(), 3);
    for (const ProductDetailRow& row : bare) {
        EXPECT_EQ(row.value, "—") << row.label.toStdString();
    }
    // Type 1 has three rows, the first being the shipment's id, taken from the detail's own id.
    // Type 2 leaves that one out, so the next available date is at index 1 there.
    const QList<ProductDetailRow> shipments = shipmentRows(detail(1, {}));
    ASSERT_EQ(shipments.size(), 3);
    EXPECT_EQ(shipments.at(0).value, "40");
    EXPECT_EQ(shipments.at(1).value, "Jul 16, 2025");
    EXPECT_EQ(shipmentRows(detail(2, {})).size(), 2);
    RUKOrderItemDetailModel undated = detail(2, {});
    undated.nextAvailableShipDate = "soon";
    EXPECT_EQ(shipmentRows(undated).at(1).value, "—");
}

TEST_F(ProductViewPageTest, TheInformationColumnShowsTheSectionsOfTheProductType) {
    struct Case {
        const char* name;
        qint64 productType;
        qint64 area;
        QStringList values; // "label=value"
        QStringList absent;
    };
    // Product type 1 shows the product and shipment sections, type 2 just the two dates and type 0
    // neither. The fresh meat case differs from the frozen one in the area alone and loses the
    // stock row.
    const QList<Case> cases{
        {"frozen", 1, 3,
         {"Product Code=P-0040", "Supplier=Halvane Meat Packing Co. LTD.", "Base Unit=Pounds", "Stock (Freezer)=7.25 ",
          "Shipment ID=40", "Nearest Available=Jul 16, 2025", "Next Available=Jul 18, 2025"},
         {}},
        {"fresh meat", 1, 1, {"Product Code=P-0040"}, {"Stock (Freezer)", "Stock (Cooler)", "Stock (Dry Storage)"}},
        {"type 2", 2, 3, {"Nearest Available=Jul 16, 2025", "Next Available=Jul 18, 2025"},
         {"Shipment ID", "Product Code", "Stock (Freezer)"}},
        {"type 0", 0, 3, {}, {"Nearest Available", "Product Code"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoreOrderViewProduct* page = openView(detail(c.productType, {option(1, "Case", 4, 2.5)}), c.area);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->findChild<QLabel*>("productName")->text(), "Beef brisket");
        EXPECT_EQ(page->findChild<QLabel*>("productCategory")->text(), "Beef");
        for (const QString& pair : c.values) {
            const QStringList parts = pair.split('=');
            EXPECT_EQ(value(page, parts[0]), parts[1]) << parts[0].toStdString();
        }
        for (const QString& label : c.absent) {
            EXPECT_EQ(value(page, label), "(none)") << label.toStdString();
        }
        leaveToMain();
    }
}

TEST_F(ProductViewPageTest, ChipsChooseTheOptionAndTheStepperSetsTheQuantity) {
    StoreOrderViewProduct* page =
        openView(detail(1, {option(7, "Case", 4, 2.5), option(8, "Half case", 2, 2.5)}));
    OptionChooser* chooser = page->content()->chooser();
    ASSERT_NE(chooser, nullptr);
    ASSERT_EQ(chooser->chips().size(), 2);
    EXPECT_EQ(chooser->chips().at(0)->subtitle(), "4  × 2.5 kg / pc");
    for (OptionChip* chip : chooser->chips()) {
        EXPECT_GE(chip->width(), OptionChip::kMinWidth);
        EXPECT_LE(chip->width(), OptionChip::kMaxWidth);
    }
    // The first option comes selected with 1.
    ASSERT_TRUE(waitUntil([&] { return chooser->chips().at(0)->isSelected(); }));
    PurchasePanel* panel = page->content()->purchasePanel();
    EXPECT_TRUE(panel->stepperBox()->isVisible());
    EXPECT_EQ(panel->stepperField()->text(), "1");
    EXPECT_EQ(panel->totalUnitsText(), "Total Case: 1");

    click(panel->plusButton());
    EXPECT_EQ(panel->stepperField()->text(), "2");
    EXPECT_EQ(selection().enteredQuantity, 2.0);
    EXPECT_EQ(panel->totalUnitsText(), "Total Case: 2");
    // Two cases of 4 pieces at 2.5 kg each make 20 kg.
    EXPECT_EQ(panel->totalAmountText(), "Total kg: 20 ");

    // Choosing another option starts its quantity over at 1; the 2 entered for the first option is
    // not carried across.
    click(chooser->chips().at(1));
    EXPECT_TRUE(chooser->chips().at(1)->isSelected());
    EXPECT_FALSE(chooser->chips().at(0)->isSelected());
    EXPECT_EQ(selection().selectedScanOptionID, 8);
    EXPECT_EQ(selection().enteredQuantity, 1.0);
    EXPECT_EQ(panel->stepperField()->text(), "1");

    struct Step {
        QString before;
        QToolButton* button;
        QString after;
    };
    for (const Step& s : QList<Step>{{"", panel->plusButton(), "2"},
                                     {"", panel->minusButton(), "0"},
                                     {"0", panel->minusButton(), "0"},
                                     {"999999", panel->plusButton(), "999999"}}) {
        SCOPED_TRACE(s.before.toStdString() + " " + s.button->objectName().toStdString());
        retype(panel->stepperField(), s.before);
        click(s.button);
        EXPECT_EQ(panel->stepperField()->text(), s.after);
        EXPECT_EQ(selection().enteredQuantity, s.after.toDouble());
    }
    retype(panel->stepperField(), "1x5");
    EXPECT_EQ(panel->stepperField()->text(), "15"); // digits only
    EXPECT_EQ(selection().enteredQuantity, 15.0);
    EXPECT_EQ(page->quantityText(), "15");
}

// A chip shows its option's name whole wherever the information column has room for the chip.
TEST_F(ProductViewPageTest, ChipsShowTheirNamesWholeWhereThereIsRoom) {
    useAppThemeForScreenshots();
    StoreOrderViewProduct* page =
        openView(detail(1, {option(7, "Ham Box 12 x 2 lb", 12, 2), option(8, "Ham Box Half", 6, 2)}));
    for (const int width : {420, 800, 1280}) {
        SCOPED_TRACE(width);
        page = widened<StoreOrderViewProduct>(width);
        OptionChooser* chooser = page->content()->chooser();
        ASSERT_NE(chooser, nullptr);
        ASSERT_TRUE(waitUntil([&] { return chooser->chips().at(0)->isSelected(); }));
        QCoreApplication::processEvents();
        for (OptionChip* chip : chooser->chips()) {
            const int wanted = chip->sizeHint().width();
            // A chip wider than the whole column cannot show its name in full, so the name is
            // checked only where the wanted width fits. The bound after this block holds for the
            // chip either way.
            if (wanted <= chooser->width()) {
                EXPECT_GE(chip->width(), wanted) << chip->text().toStdString();
                EXPECT_EQ(chip->shownName(), chip->text());
            }
            EXPECT_LE(chip->geometry().right(), chooser->width()) << chip->text().toStdString();
        }
        saveGrabIfAsked(page, QStringLiteral("product_view_chips_%1.png").arg(width));
    }
}

TEST(PurchaseRules, StepsAndTypedQuantities) {
    // Stepping reads an empty field as 1: 1 + 1 = 2 and 1 - 1 = 0. Text that is no number counts
    // as 0, so "abc" steps up to 1. A fraction is dropped, so "2.7" steps to 3, not 3.7.
    EXPECT_EQ(steppedQuantity("", 1), 2.0);
    EXPECT_EQ(steppedQuantity("", -1), 0.0);
    EXPECT_EQ(steppedQuantity("abc", 1), 1.0);
    EXPECT_EQ(steppedQuantity("2.7", 1), 3.0);
    EXPECT_EQ(steppedQuantity("999999", 1), 999999.0);
    // When read as typed an empty field is 0, not 1 as for stepping. Fractions are kept, and a
    // large number such as "1e9" is cut to the same limit of 999999.
    EXPECT_EQ(typedQuantity(""), 0.0);
    EXPECT_EQ(typedQuantity("12.3456"), 12.3456);
    EXPECT_EQ(typedQuantity("1e9"), 999999.0);
}

TEST_F(ProductViewPageTest, WithoutOptionsTheQuantityFieldFollowsTheUnit) {
    struct Case {
        const char* unit;
        const char* typed;
        const char* shown;
        double added;
    };
    // The lb unit takes fractions of up to four digits: the seventh digit typed is refused, as
    // rounding would have given 12.3457. Pieces take whole numbers, so the point is dropped and
    // "12.5" reads 125.
    for (const Case& c : QList<Case>{{"lb", "12.34567", "12.3456", 12.3456}, {"Pieces", "12.5", "125", 125.0}}) {
        SCOPED_TRACE(c.unit);
        InventoryProductInfo info = inventory();
        info.RUKUnitName = QString(c.unit);
        StoreOrderViewProduct* page = openView(detail(1, {}, info));
        PurchasePanel* panel = page->content()->purchasePanel();
        ASSERT_NE(panel->quantityField(), nullptr);
        EXPECT_EQ(panel->stepperField(), nullptr);
        EXPECT_EQ(page->findChild<QLabel*>("quantityEntryLabel")->text(), QString("Enter quantity in ") + QString(c.unit).toLower());
        EXPECT_EQ(panel->quantityField()->placeholderText(), "0.00");
        typeInto(panel->quantityField(), c.typed);
        EXPECT_EQ(panel->quantityField()->text(), c.shown);
        EXPECT_EQ(selection().enteredQuantity, c.added);
        const qsizetype lines = order().products.size();
        click(panel->addToCartButton());
        ASSERT_NE(shown<StoreOrderProductSearch>(), nullptr);
        ASSERT_EQ(order().products.size(), lines + 1);
        EXPECT_EQ(order().products.last().enteredQuantity, c.added);
    }
}

// The shell moves the shown page into each new layout: a quantity typed stays what it was.
TEST_F(ProductViewPageTest, TheQuantityTypedSurvivesEveryLayoutSwitch) {
    StoreOrderViewProduct* page = openView(detail(1, {option(7, "Case", 4, 2.5)}));
    // The first option is chosen by the page itself and sets the quantity to 1. A 3 typed before
    // that could be overwritten, so the choice is waited for.
    ASSERT_TRUE(waitUntil([&] { return selection().selectedScanOptionID == 7; }));
    retype(page->content()->purchasePanel()->stepperField(), "3");
    // The widths pass the edges at 1024 and 768 on the way down to 420 and return to 1400, so the
    // panels change from side by side to stacked and back.
    for (int width : {1600, 1280, 1000, 800, 420, 1400}) {
        SCOPED_TRACE(width);
        // The very same page object is expected. A page built anew could show the 3 from the
        // session and hide that the original was lost.
        EXPECT_EQ(widened<StoreOrderViewProduct>(width), page);
        EXPECT_EQ(page->content()->purchasePanel()->stepperField()->text(), "3");
        EXPECT_EQ(selection().enteredQuantity, 3.0);
    }
}

TEST_F(ProductViewPageTest, AddToCartAddsTheChosenLineAndOpensTheSearchWithTheMessage) {
    StoreOrderViewProduct* page = openView(detail(1, {option(7, "Case", 4, 2.5)}));
    PurchasePanel* panel = page->content()->purchasePanel();
    ASSERT_TRUE(waitUntil([&] { return selection().selectedScanOptionID == 7; }));

    // Nothing is added for a quantity of 0.
    retype(panel->stepperField(), "0");
    click(panel->addToCartButton());
    ASSERT_TRUE(waitUntil([&] { return toastTexts().contains("Enter a quantity greater than 0"); }));
    EXPECT_TRUE(order().products.isEmpty());
    EXPECT_EQ(currentKind(), PageKinds::StoreOrderViewProduct);

    retype(panel->stepperField(), "2");
    DrivenClock clock; // the search page's message waits on it
    click(panel->addToCartButton());
    StoreOrderProductSearch* search = shown<StoreOrderProductSearch>();
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(search->backButton(), nullptr);
    ASSERT_EQ(order().products.size(), 1);
    const RUKStoreProductModel added = order().products.first();
    EXPECT_EQ(added.id, 40);
    EXPECT_EQ(added.name, "  Beef brisket ");
    EXPECT_TRUE(added.hasScanOption);
    EXPECT_EQ(added.selectedScanOptionID, 7);
    ASSERT_TRUE(added.selectedScanOption.has_value());
    EXPECT_EQ(added.selectedScanOption->Name, "Case");
    EXPECT_EQ(added.enteredQuantity, 2.0);
    // The dates and the two values after them come from the loaded detail; the product that opened
    // the page was built without them. The stock is the record's overall 42.5, not the freezer's
    // 7.25.
    EXPECT_EQ(added.nearestAvailableShipDate, "2025-07-16T00:00:00");
    EXPECT_EQ(added.nextAvailableShipDate, "2025-07-18T00:00:00");
    EXPECT_EQ(added.isProcessedProduct, 3);
    EXPECT_EQ(added.stockQty, 42.5);
    EXPECT_FALSE(added.orderUUID.isEmpty());
    clock.advance(std::chrono::milliseconds(999));
    QCoreApplication::processEvents();
    EXPECT_FALSE(search->isCartMessageVisible());
    clock.advance(std::chrono::milliseconds(1));
    EXPECT_TRUE(search->isCartMessageVisible());
    EXPECT_EQ(search->cartButton()->count(), "1");
}

TEST_F(ProductViewPageTest, ContinueShoppingChangesNothing) {
    StoreOrderViewProduct* page = openView(detail(1, {option(7, "Case", 4, 2.5)}));
    ASSERT_TRUE(waitUntil([&] { return selection().selectedScanOptionID == 7; }));
    // Copied after the first option has been chosen; taken earlier, that automatic choice would
    // look like a change made by the button.
    const RukOrderModel before = order();
    click(page->content()->purchasePanel()->continueButton());
    StoreOrderProductSearch* search = shown<StoreOrderProductSearch>();
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(search->backButton(), nullptr);
    EXPECT_EQ(order().products, before.products);
    EXPECT_EQ(order().orderViewSession, before.orderViewSession);
}

TEST_F(ProductViewPageTest, WhileTheDetailLoadsASkeletonWithThreeChipsShows) {
    orderFor(1, {"3"});
    // The held reply keeps the page loading until release(). openView is no use here because it
    // waits for the detail to be loaded.
    gateway->hold(kDetail, RecordingOrderGateway::rows("[]"));
    appSession().updateViewSelectedProduct(40, 1);
    StoreOrderViewProduct* page =
        moveToPage<StoreOrderViewProduct>(viewProductPage(product(40, "Brisket", "Frozen Products", "Beef", 3)));
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->content(), nullptr);
    EXPECT_FALSE(page->content()->isLoaded());
    EXPECT_TRUE(Skeleton::isShown(page->content()));
    ASSERT_NE(page->content()->chooser(), nullptr);
    EXPECT_EQ(page->content()->chooser()->chips().size(), 3);
    EXPECT_EQ(page->content()->purchasePanel()->stepperField(), nullptr);
    // Clicks what is on top at the button's position, the skeleton's cover, so the cart button
    // gets nothing and the page stays.
    clickWhere(page->content()->purchasePanel()->addToCartButton());
    QCoreApplication::processEvents();
    EXPECT_EQ(currentKind(), PageKinds::StoreOrderViewProduct);
    ASSERT_TRUE(waitUntil([&] { return gateway->heldCount() == 1; }));
    // The reply has no rows. Even so the loading ends and the skeleton goes, leaving an empty
    // detail.
    gateway->release();
    ASSERT_TRUE(waitUntil([&] { return page->content()->isLoaded(); }));
    EXPECT_FALSE(Skeleton::isShown(page->content()));
}

TEST_F(ProductViewPageTest, WithoutASessionTheErrorShowsAndTheBarStillWorks) {
    // The session is still building (its ship dates are on their way) when the page opens.
    gateway->hold(kShipDates, RecordingOrderGateway::rows(shipDays({15})));
    // Invalidating makes the session be built again, and the held ship dates keep it from
    // finishing, so the page finds no session. The hold has to come first, or the rebuild could
    // finish before the page opens.
    ProviderContainer::instance().invalidate(rukOrderSessionProvider);
    StoreOrderViewProduct* page =
        moveToPage<StoreOrderViewProduct>(viewProductPage(product(40, "Brisket", "Frozen Products", "Beef", 3)));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitUntil([&] { return page->isErrorShown(); }));
    EXPECT_EQ(page->errorLabel()->text(), "Error: No active session found");
    // This way back differs from the one after buying: the search gets a return page and so a back
    // arrow, which leads on to the new order page. Both clicks have to work while the session is
    // still being built.
    click(page->backButton());
    StoreOrderProductSearch* search = shown<StoreOrderProductSearch>();
    ASSERT_NE(search, nullptr);
    ASSERT_NE(search->backButton(), nullptr);
    click(search->backButton());
    ASSERT_TRUE(waitUntil([] { return currentKind() == PageKinds::StoreOrderAddNew; }));
}

} // namespace
} // namespace qv::test
