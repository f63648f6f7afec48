/*
 * Shows one product and puts a chosen quantity of it into the cart. ProductViewContent is the
 * visible body, made from a detail record and the line tapped in the search; StoreOrderViewProduct
 * owns it, swaps it when the record changes and wires its signals. Choices travel in a circle: a
 * signal from the body updates quantityText_ and then the session, whose watch runs build(), which
 * passes the selection back to the body. quantityText_ is set before the session is updated,
 * because build() may show it at once. While the record loads, a fixed sample record fills the
 * body as a skeleton.
 */
#include "features/store_orders/presentation/product_view_screen.h"

#include "core/async/spawn.h"
#include "core/json/json.h"
#include "core/state/provider_container.h"
#include "features/home/navigation/selected_app_drawer_menu.h"
#include "features/home/pages/page_kinds.h"
#include "features/orders/widgets/order_glyphs.h"
#include "features/store_orders/presentation/product_search_pages.h"
#include "features/store_orders/widgets/option_chooser.h"
#include "features/store_orders/widgets/product_search_cart_button.h"
#include "features/store_orders/widgets/product_view_details.h"
#include "features/store_orders/widgets/product_view_glyphs.h"
#include "features/store_orders/widgets/purchase_panel.h"
#include "widgets/elements/app_bar_sub_page.h"
#include "widgets/elements/plain_label.h"
#include "widgets/elements/skeleton.h"
#include "widgets/images/network_picture.h"
#include "widgets/notices/cc_notifiers.h"
#include "widgets/theme/app_fonts.h"

#include <QBoxLayout>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <cmath>

namespace qv {

namespace {

const QColor kGreyIcon(0x78, 0x90, 0x9C);

// A product with three options and an inventory record, and no product type.
constexpr const char* kPlaceholderDetail = R"({
  "ID": 1, "Name": "Sample product",
  "ScanOptionList": [
    {"ID": 1, "ProductID": 1, "OptionUnitID": 1, "OptionUnitName": "Case", "OptionUnitSymbol": "cs",
     "Name": "Sample option", "Description": "", "Quantity": 12.0, "isAvailableForCustomer": 1,
     "PerQTYUnitID": 1, "PerQTYUnitName": "Case", "PerQTYUnitSymbol": "cs", "isPrePacked": 1,
     "PrePackedQty": 1.0, "PrePackedUnitID": 1, "PrePackedUnitName": "Pound", "PrePackedUnitSymbol": "lb",
     "PrePackedMeasurementType": 0, "CreatedDate": "2025-01-01T00:00:00.000", "CreatedBy": "sample"},
    {"ID": 2, "ProductID": 1, "OptionUnitID": 1, "OptionUnitName": "Case", "OptionUnitSymbol": "cs",
     "Name": "Sample option", "Description": "", "Quantity": 6.0, "isAvailableForCustomer": 1,
     "PerQTYUnitID": 1, "PerQTYUnitName": "Case", "PerQTYUnitSymbol": "cs", "isPrePacked": 1,
     "PrePackedQty": 1.0, "PrePackedUnitID": 1, "PrePackedUnitName": "Pound", "PrePackedUnitSymbol": "lb",
     "PrePackedMeasurementType": 0, "CreatedDate": "2025-01-01T00:00:00.000", "CreatedBy": "sample"},
    {"ID": 3, "ProductID": 1, "OptionUnitID": 2, "OptionUnitName": "Piece", "OptionUnitSymbol": "pc",
     "Name": "Sample option", "Description": "", "Quantity": 1.0, "isAvailableForCustomer": 1,
     "PerQTYUnitID": 2, "PerQTYUnitName": "Piece", "PerQTYUnitSymbol": "pc", "isPrePacked": 0,
     "PrePackedQty": 1.0, "PrePackedUnitID": 0, "PrePackedUnitName": "", "PrePackedUnitSymbol": "",
     "PrePackedMeasurementType": 0, "CreatedDate": "2025-01-01T00:00:00.000", "CreatedBy": "sample"}],
  "InventoryProductInfo": {"ID": 1, "Code": "P-0000", "Name": "Sample product", "SupplierName": "Sample supplier",
                           "RUKUnitName": "Pound", "RUKUnitSymbol": "lb", "StockQty": 10.0,
                           "StockQTY_DryStorage": "10", "StockQTY_Freezer": "10", "StockQTY_Cooler": "10"},
  "SelectedScanOptionID": 0, "InventoryTypeID": 0, "CategoryID": 0,
  "ProductCode": "P-0000", "AnimalCategory": "", "IsEnabled": true,
  "NearestAvailableShipDate": "2025-01-01T00:00:00", "NextAvailableShipDate": "2025-01-02T00:00:00",
  "IsProcessedProduct": 0, "ProductionCode": ""
})";

// `color` is put into a style sheet as it is, so it has to be a colour that style sheets
// understand, such as "#212121".
PlainLabel* styledLabel(const QString& text, Typeface face, int size, int weight, const QString& color, QWidget* parent) {
    auto* label = new PlainLabel(text, parent);
    label->setFont(AppFonts::font(face, size, weight));
    label->setStyleSheet(QStringLiteral("color: %1;").arg(color));
    return label;
}

QWidget* pictureCard(const QString& url, QWidget* parent) {
    auto* card = new QFrame(parent);
    card->setObjectName(QStringLiteral("productImagePanel"));
    // The selector names the card, so the border and rounding do not spread to frames inside it.
    card->setStyleSheet(QStringLiteral("QFrame#productImagePanel { background: white; border: 1px solid #E0E0E0; border-radius: 12px; }"));
    auto* shadow = new QGraphicsDropShadowEffect(card);
    shadow->setBlurRadius(16);
    shadow->setOffset(0, 2);
    shadow->setColor(QColor(0, 0, 0, 30));
    card->setGraphicsEffect(shadow);
    auto* box = new QVBoxLayout(card);
    box->setContentsMargins(10, 10, 10, 10);
    auto* picture = new QvImageFromUrl(url, card);
    picture->setObjectName(QStringLiteral("productImage"));
    box->addWidget(picture);
    return card;
}

} // namespace

// Goes through the same fromJson() as any other record in JSON, so the skeleton is built by the
// ordinary code: it gets an option chooser with three options, and no detail cards because the
// product type is missing.
RUKOrderItemDetailModel placeholderItemDetail() {
    return RUKOrderItemDetailModel::fromJson(json::parse(QString::fromUtf8(kPlaceholderDetail)));
}

// The picture and the purchase panel are made directly and the middle column by infoColumn(),
// which also sets chooser_. None of them is in the layout until arrange() puts it there.
ProductViewContent::ProductViewContent(const RUKOrderItemDetailModel& detail, const RUKStoreProductModel& line,
                                       bool loaded, QWidget* parent)
    : QWidget(parent)
    , loaded_(loaded)
    , layout_(new QBoxLayout(QBoxLayout::LeftToRight, this))
    , image_(pictureCard(line.prodImageThumbURL, this))
    , info_(infoColumn(detail, line))
    , panel_(new PurchasePanel(detail, line, loaded, this)) {
    setObjectName(QStringLiteral("productViewContent"));
    layout_->setContentsMargins(8, 8, 8, 8);
    layout_->setSpacing(8);
    // The real width is not known yet, so this is a first guess; the owner calls arrange() again
    // with its own width.
    arrange(kWideFrom);
}

// Builds the middle column from top to bottom: category, name, options, then the cards that the
// product type calls for. Category and name come from the tapped line, so they are right even
// while the detail record is still loading.
QWidget* ProductViewContent::infoColumn(const RUKOrderItemDetailModel& detail, const RUKStoreProductModel& line) {
    auto* column = new QWidget(this);
    column->setObjectName(QStringLiteral("productInfoColumn"));
    auto* rows = new QVBoxLayout(column);
    rows->setContentsMargins(8, 4, 8, 4);
    rows->setSpacing(10);

    auto* category = new QHBoxLayout;
    category->setSpacing(6);
    auto* icon = new QLabel(column);
    icon->setPixmap(productGlyphPixmap(ProductGlyph::tag, 16, kGreyIcon));
    category->addWidget(icon);
    PlainLabel* categoryName =
        styledLabel(line.categoryName, Typeface::nunitoSans, 13, 600, QStringLiteral("#546E7A"), column);
    categoryName->setObjectName(QStringLiteral("productCategory"));
    category->addWidget(categoryName, 1);
    rows->addLayout(category);

    PlainLabel* name = styledLabel(line.name.trimmed(), Typeface::nunitoSans, 24, 600, QStringLiteral("#212121"), column);
    name->setObjectName(QStringLiteral("productName"));
    name->setWordWrap(true);
    rows->addWidget(name);
    auto* divider = new QFrame(column);
    divider->setFixedHeight(1);
    divider->setStyleSheet(QStringLiteral("background: #E0E0E0; border: none;"));
    rows->addWidget(divider);

    // A record with no option list is treated like one with an empty list: no heading is made and
    // chooser_ is not set, which is why callers test chooser() before using it.
    const QList<ProductScanOptionModel> options = detail.scanOptionList.value_or(QList<ProductScanOptionModel>{});
    if (!options.isEmpty()) {
        PlainLabel* heading =
            styledLabel(QStringLiteral("Select Option"), Typeface::nunitoSans, 15, 700, QStringLiteral("#263238"), column);
        heading->setObjectName(QStringLiteral("selectOptionHeading"));
        rows->addWidget(heading);
        chooser_ = new OptionChooser(options, column);
        rows->addWidget(chooser_);
    }
    // Captures by reference, which is fine as long as it is called only within this method.
    const auto section = [&](const QPixmap& glyph, const QString& title, const QList<ProductDetailRow>& cardRows) {
        rows->addWidget(sectionHeader(glyph, title, column));
        rows->addWidget(detailCard(cardRows, column));
    };
    // Type 1 gets both cards, type 2 only the shipment card, and any other type neither.
    if (detail.productTypeID == 1) {
        section(orderGlyphPixmap(OrderGlyph::box, 18, kGreyIcon, 2.0), QStringLiteral("Product Details"),
                productDetailRows(detail, line.inventoryTypeId));
    }
    if (detail.productTypeID == 1 || detail.productTypeID == 2) {
        section(orderGlyphPixmap(OrderGlyph::truck, 18, kGreyIcon, 2.0), QStringLiteral("Shipment Availability"),
                shipmentRows(detail));
    }
    rows->addStretch();
    return column;
}

// Fits the three parts to a width in two stages. Sizes are set again whenever the width changes;
// the layout is taken apart only when the form flips between side by side and stacked. Resizing a
// window thus does not rebuild the layout at every step.
void ProductViewContent::arrange(int width) {
    const bool sideBySide = width >= kSideBySideFrom;
    if (sideBySide_ == sideBySide && shownWidth_ == width) {
        return;
    }
    shownWidth_ = width;
    const bool wide = width >= kWideFrom;
    if (sideBySide) {
        const int imageWidth = wide ? 280 : 220;
        image_->setFixedSize(imageWidth, imageWidth);
        panel_->setFixedWidth(wide ? 300 : 260);
    } else {
        // The 16 is the layout's left and right margin, 8 each. A stacked width of 300 gives a
        // picture of 284 by 284; 100 would give 84 and is raised to 120, and 500 would give 484
        // and is cut to 360.
        const int side = std::clamp(width - 16, 120, 360);
        image_->setFixedSize(side, side);
        // setFixedWidth() in the other branch sets both the minimum and the maximum, so both must
        // be released here or the stacked panel would keep its narrow width.
        panel_->setMinimumWidth(0);
        panel_->setMaximumWidth(QWIDGETSIZE_MAX);
    }
    if (sideBySide_ == sideBySide) {
        return;
    }
    sideBySide_ = sideBySide;
    // Taking a widget out of the layout neither deletes nor reparents it, so the same three can be
    // added again in another order. On the first call they are not in the layout yet and nothing
    // happens.
    for (QWidget* widget : {image_, info_, static_cast<QWidget*>(panel_)}) {
        layout_->removeWidget(widget);
    }
    if (sideBySide) {
        layout_->setDirection(QBoxLayout::LeftToRight);
        layout_->addWidget(image_, 0, Qt::AlignTop);
        layout_->addWidget(info_, 1, Qt::AlignTop);
        layout_->addWidget(panel_, 0, Qt::AlignTop);
    } else {
        // Stacked, the picture goes last, so the name, the options and the purchase panel come
        // before it when scrolling.
        layout_->setDirection(QBoxLayout::TopToBottom);
        layout_->addWidget(info_);
        layout_->addWidget(panel_);
        layout_->addWidget(image_, 0, Qt::AlignHCenter);
    }
}

StoreOrderViewProduct::StoreOrderViewProduct(RUKStoreProductModel product, QWidget* parent)
    : QWidget(parent)
    , product_(std::move(product))
    , placeholder_(placeholderItemDetail())
    , back_(new QToolButton)
    , cart_(new AvailableCartButton)
    , body_(new QStackedWidget)
    , scroll_(new QScrollArea)
    , error_(new QLabel) {
    setObjectName(QStringLiteral("storeOrderViewProduct"));
    back_->setObjectName(QStringLiteral("viewProductBack"));
    back_->setIcon(QIcon(productGlyphPixmap(ProductGlyph::arrowBack, 24, Qt::white)));
    back_->setIconSize(QSize(24, 24));
    back_->setAutoRaise(true);
    back_->setToolTip(QStringLiteral("Back"));
    // Passes a return kind, so the search opened from here has a back arrow of its own. The
    // searches opened by the continue button and after adding to the cart get an empty kind and no
    // arrow.
    connect(back_, &QToolButton::clicked, this, [] {
        spawn(selectedAppDrawerMenu().moveToWidget(productSearchPage(PageKinds::StoreOrderAddNew, false)));
    });
    auto* gap = new QWidget;
    gap->setFixedWidth(20);

    scroll_->setObjectName(QStringLiteral("viewProductScroll"));
    scroll_->setFrameShape(QFrame::NoFrame);
    // The scroll area keeps the content as wide as its viewport. Sideways scrolling is off, so
    // arrange() has to choose sizes that fit.
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setStyleSheet(QStringLiteral("QScrollArea#viewProductScroll, QScrollArea#viewProductScroll > QWidget > QWidget#productViewContent"
                                          " { background: #F5F6F8; }"));
    error_->setObjectName(QStringLiteral("viewProductError"));
    // The text includes an error message from outside this class; as plain text, any markup in it
    // is shown literally.
    error_->setTextFormat(Qt::PlainText);
    error_->setAlignment(Qt::AlignCenter);
    error_->setWordWrap(true);
    error_->setFont(AppFonts::font(Typeface::nunitoSans, 15, 600));
    error_->setStyleSheet(QStringLiteral("color: #C62828; background: #F5F6F8; padding: 24px;"));
    body_->addWidget(scroll_);
    body_->addWidget(error_);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new AppBarSubPage(QStringLiteral("Plant Orders"), QStringLiteral("View Product"),
                                        AppBarSubPage::Parts{back_, {cart_, gap}, nullptr}, this));
    column->addWidget(body_, 1);

    // build() needs both the detail record and, through selection(), the session, so it is called
    // after both watches exist.
    session_ = Watch<RukOrderSession>(ProviderContainer::instance(), rukOrderSessionProvider, this, [this] { build(); });
    detail_ = Watch<RukOrderViewProduct>(ProviderContainer::instance(), rukOrderViewProductProvider, this,
                                         [this] { build(); });
    build();
}

StoreOrderViewProduct::~StoreOrderViewProduct() = default;

bool StoreOrderViewProduct::isErrorShown() const { return body_->currentWidget() == error_; }

// Uses the width of the whole page, the same measure that showContent() passes to a new body.
void StoreOrderViewProduct::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (content_) {
        content_->arrange(event->size().width());
    }
}

// Picks between error, skeleton and product, then hands the current selection to whichever body is
// shown. It runs after every change of the session or the record, so it has to be cheap when only
// the selection has changed.
void StoreOrderViewProduct::build() {
    const AsyncValue<RUKOrderItemDetailModel>& state = detail_->state();
    // An error counts only once loading is over; during a retry the skeleton shows instead.
    if (state.hasError() && !state.isLoading()) {
        error_->setText(QStringLiteral("Error: ") + state.error());
        body_->setCurrentWidget(error_);
        return;
    }
    body_->setCurrentWidget(scroll_);
    // A value kept from before does not count while a new load runs, so a refresh also goes back
    // to the skeleton.
    const bool loaded = !state.isLoading() && state.hasValue();
    showContent(loaded ? state.value() : placeholder_, loaded);
    if (content_->chooser()) {
        content_->chooser()->setSelectedId(selection().selectedScanOptionID);
    }
    content_->purchasePanel()->showSelection(selection(), quantityText_);
}

// Replaces the body only if it must. Each edit of the quantity updates the session and so leads
// back here through build(); the early return keeps the widgets, and with them the focus and
// cursor of the field being typed in. A skeleton already shown is kept without comparing records,
// since it is built from the same sample each time.
void StoreOrderViewProduct::showContent(const RUKOrderItemDetailModel& detail, bool loaded) {
    if (content_ && content_->isLoaded() == loaded && (!loaded || shownDetail_ == detail)) {
        return;
    }
    // Holds a value only for a real record; addToCart() falls back to an empty one otherwise.
    shownDetail_ = loaded ? std::optional(detail) : std::nullopt;
    auto* next = new ProductViewContent(detail, product_, loaded);
    next->arrange(width());
    if (OptionChooser* chooser = next->chooser()) {
        connect(chooser, &OptionChooser::chosen, this, &StoreOrderViewProduct::chosen);
    }
    PurchasePanel* panel = next->purchasePanel();
    connect(panel, &PurchasePanel::stepped, this, &StoreOrderViewProduct::stepped);
    connect(panel, &PurchasePanel::stepperTyped, this, &StoreOrderViewProduct::stepperTyped);
    connect(panel, &PurchasePanel::quantityTyped, this, &StoreOrderViewProduct::quantityTyped);
    connect(panel, &PurchasePanel::addToCartPressed, this, &StoreOrderViewProduct::addToCart);
    connect(panel, &PurchasePanel::continuePressed, this,
            [] { spawn(selectedAppDrawerMenu().moveToWidget(productSearchPage({}, false))); });
    // takeWidget() hands the old body back to the caller, who must delete it. On the first run it
    // returns null, which delete accepts. setWidget() then takes ownership of the new body.
    delete scroll_->takeWidget();
    scroll_->setWidget(next);
    content_ = next;
    Skeleton::setShown(content_, !loaded);
}

// Gives an empty selection when the session has failed, has no value yet or holds no product view,
// so callers need no checks of their own.
RUKProductViewSession StoreOrderViewProduct::selection() const {
    const AsyncValue<RukOrderModel>& state = session_->state();
    if (state.hasError() || !state.hasValue()) {
        return RUKProductViewSession::empty();
    }
    return state.value().orderViewSession.value_or(RUKProductViewSession::empty());
}

void StoreOrderViewProduct::publish(const RUKProductViewSession& next) { session_->updateProductViewSession(next); }

// A new option starts over at quantity 1. The whole selection is replaced and not copied with
// changes, so nothing of the former option stays behind.
void StoreOrderViewProduct::chosen(const ProductScanOptionModel& option) {
    quantityText_ = QStringLiteral("1");
    publish(RUKProductViewSession{
        .hasScanOption = true, .selectedScanOptionID = option.ID, .selectedScanOption = option, .enteredQuantity = 1.0});
}

void StoreOrderViewProduct::stepped(int step) {
    // Counts from the text in the field and not from the session's number, so a step follows on
    // from what the user sees.
    const double quantity = steppedQuantity(quantityText_, step);
    quantityText_ = QString::number(qint64(quantity));
    publish(selection().copyWith({.enteredQuantity = quantity}));
    // Shows the new quantity directly, so the panel is right whether or not the update above has
    // already led to a rebuild.
    content_->purchasePanel()->showSelection(selection(), quantityText_);
}

// Keeps the text exactly as typed, so a rebuild gives the same characters back to the field. The
// session gets a number: "12" becomes 12.0, and an emptied field becomes 0.0.
void StoreOrderViewProduct::stepperTyped(const QString& text) {
    quantityText_ = text;
    publish(selection().copyWith({.enteredQuantity = text.isEmpty() ? 0.0 : text.toDouble()}));
}

void StoreOrderViewProduct::quantityTyped(const QString& text) {
    const double quantity = typedQuantity(text);
    // Here the text is made again from the number. With 'g' and 15 digits, 2.50 becomes "2.5", and
    // a sum such as 0.1 + 0.2 reads "0.3" without the tail of binary rounding.
    quantityText_ = QString::number(quantity, 'g', 15);
    publish(selection().copyWith({.enteredQuantity = quantity}));
}

// Checks the quantity, joins the tapped line, the selection and the detail record into one cart
// line, adds it and goes back to the search. The quantity is read from quantityText_, the text
// that was last shown or typed.
void StoreOrderViewProduct::addToCart() {
    bool ok = false;
    double quantity = quantityText_.toDouble(&ok);
    if (!ok || !std::isfinite(quantity)) {
        quantity = 0.0;
    }
    // A line of nothing would be saved with the order.
    if (quantity <= 0.0) {
        CCNotifiers(this).showErrorMessage(kZeroQuantityMessage);
        return;
    }
    const RUKProductViewSession chosen = selection();
    const RUKOrderItemDetailModel detail = shownDetail_.value_or(RUKOrderItemDetailModel::empty());
    const auto& inventory = detail.inventoryProductInfo;
    // A changed copy; product_ itself stays as it was tapped. Stock is 0 when the record has no
    // inventory part or that part has no quantity.
    RUKStoreProductModel line = product_.copyWith({.hasScanOption = chosen.hasScanOption,
                                                   .selectedScanOptionID = chosen.selectedScanOptionID,
                                                   .enteredQuantity = quantity,
                                                   .isProcessedProduct = detail.isProcessedProduct,
                                                   .nearestAvailableShipDate = detail.nearestAvailableShipDate,
                                                   .nextAvailableShipDate = detail.nextAvailableShipDate,
                                                   .stockQty = inventory ? inventory->StockQty.value_or(0.0) : 0.0});
    // Taken over as the session has it, so the line's option matches the option ID set above.
    line.selectedScanOption = chosen.selectedScanOption;
    // The line goes into the session before the page changes. The `true` below makes the search
    // show its cart message once it has opened.
    session_->addProducttoCart(line);
    spawn(selectedAppDrawerMenu().moveToWidget(productSearchPage({}, true)));
}

} // namespace qv
