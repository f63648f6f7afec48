/*
 * Shows one order read-only, as a summary, detail cards and the list of items. The constructor
 * remembers the order's id and watches the order provider; each state change goes through
 * render(), which picks the spinner, the failure text or the content. Small helpers turn the order
 * into label-value rows, and a card without rows is left out. The content is built again only when
 * the order differs from the one last shown.
 */
#include "features/store_orders/presentation/store_order_view.h"

#include "core/state/provider_container.h"
#include "core/utils/ccommon.h"
#include "features/orders/widgets/order_glyphs.h"
#include "features/orders/widgets/order_list_dates.h"
#include "features/orders/widgets/order_view_parts.h"
#include "widgets/elements/plain_label.h"
#include "widgets/images/network_picture.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/app_theme.h"
#include "widgets/theme/color_hsl.h"

#include <QBoxLayout>
#include <QLabel>

namespace qv {

namespace {

const QColor kGrey(0x75, 0x75, 0x75);

using Rows = QList<std::pair<QString, QString>>;

// A titled card of label-value rows, their values fitted as `fit` says; none when there are no rows.
QFrame* detailsCard(const QString& name, OrderGlyph glyph, const QString& title, const Rows& rows,
                    OrderRowFit fit = OrderRowFit::wrapped) {
    // Null tells buildContent() to leave the card out, so no empty titled frame appears.
    if (rows.isEmpty()) {
        return nullptr;
    }
    QFrame* frame = orderCardFrame(name);
    QVBoxLayout* column = orderTitledCard(frame, glyph, title);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (i > 0) {
            column->addWidget(orderCardDivider());
        }
        const auto& [label, text] = rows[i];
        column->addLayout(orderRowLayout(label, 100, orderNamedRowValue(label, text, fit)));
    }
    return frame;
}

// Trimming removes the joining space when one name is missing. With both missing the result is
// empty, which storeRows() uses to skip the contact row.
QString personName(const QString& first, const QString& last) {
    return (first + QStringLiteral(" ") + last).trimmed();
}

Rows shipmentRows(const RukOrderModel& order) {
    Rows rows;
    if (order.shipDate) {
        rows.append({QStringLiteral("Ship Date"), orderDayText(*order.shipDate)});
    }
    if (!order.deliveryDate.isEmpty()) {
        const std::optional<DateTime> parsed = DateTime::parse(order.deliveryDate);
        // A delivery date that cannot be parsed is shown as it came instead of being hidden.
        rows.append({QStringLiteral("Delivery Date"), parsed ? orderDayText(*parsed) : order.deliveryDate});
    }
    // This row is added without a condition, so the shipment card is present for every order.
    rows.append({QStringLiteral("Ship Method"), RukOrderShipMethodType::fromID(order.shipMethodId).label()});
    if (!order.assignedToName.isEmpty()) {
        rows.append({QStringLiteral("Assigned To"), order.assignedToName});
    }
    if (order.assignedDate) {
        rows.append({QStringLiteral("Assigned Date"), orderDayText(*order.assignedDate)});
    }
    return rows;
}

Rows storeRows(const RukOrderModel& order) {
    Rows rows;
    // The store card needs both a store id above 0 and customer information; an order without
    // either gives no rows and so no card.
    if (order.stellmarkStoreId <= 0 || !order.customerInfo) {
        return rows;
    }
    if (!order.customerInfo->companyName.isEmpty()) {
        rows.append({QStringLiteral("Company"), order.customerInfo->companyName});
    }
    const QString contact = personName(order.customerInfo->firstName, order.customerInfo->lastName);
    if (!contact.isEmpty()) {
        rows.append({QStringLiteral("Contact"), contact});
    }
    return rows;
}

Rows addressRows(const RukOrderModel& order) {
    Rows rows;
    if (order.addressAndContactInfoList.isEmpty()) {
        return rows;
    }
    // Only the first address is shown. The check above is needed because first() must not be
    // called on an empty list.
    const RukOrderCustomerAddresscontactInformation& a = order.addressAndContactInfoList.first();
    rows.append({QStringLiteral("Address"), orderAddressText(a)});
    if (!a.mobileNumber.isEmpty()) {
        rows.append({QStringLiteral("Phone"), a.mobileNumber});
    }
    if (!a.emailAddress.isEmpty()) {
        rows.append({QStringLiteral("Email"), a.emailAddress});
    }
    return rows;
}

Rows contactRows(const RukOrderModel& order) {
    Rows rows;
    for (const RukOrderContactPersonInformation& p : order.contactPersonsList) {
        const QString reach = joinNonEmpty({p.mobileNumber, p.emailAddress}, QStringLiteral(" • "));
        // A contact with neither phone nor e-mail keeps its row, with a dash as the value.
        rows.append({personName(p.firstName, p.lastName), reach.isEmpty() ? QStringLiteral("—") : reach});
    }
    return rows;
}

QWidget* itemRow(const RUKStoreProductModel& line) {
    const AppColorScheme& c = AppTheme::current().colors;
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("orderViewItem"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 6, 0, 6);
    layout->setSpacing(12);
    auto* picture = new QvImageFromUrl(line.prodImageThumbURL, row);
    picture->setFixedSize(56, 56);
    layout->addWidget(picture);
    auto* middle = new QVBoxLayout;
    middle->setSpacing(2);
    PlainLabel* name = orderTextLabel(line.name, 14, 700, c.onSurface);
    name->setObjectName(QStringLiteral("orderViewItemName"));
    name->setWordWrap(true);
    middle->addWidget(name);
    PlainLabel* packaging = orderTextLabel(orderLinePackagingText(line), 13, 400, c.onSurface);
    packaging->setObjectName(QStringLiteral("orderViewItemPackaging"));
    middle->addWidget(packaging);
    middle->addWidget(orderTextLabel(line.categoryName, 11, 400, kGrey));
    // The middle column alone stretches, so long names wrap there while picture and quantity keep
    // to the edges.
    layout->addLayout(middle, 1);
    auto* right = new QVBoxLayout;
    right->setSpacing(2);
    PlainLabel* quantity =
        orderTextLabel(CCommon::formatNumber(line.enteredQuantity, QStringLiteral("#,##0.##")).trimmed(), 15,
                       700, c.onSurface);
    quantity->setObjectName(QStringLiteral("orderViewItemQuantity"));
    quantity->setAlignment(Qt::AlignRight);
    right->addWidget(quantity);
    PlainLabel* unit = orderTextLabel(orderLineUnitWord(line), 12, 400, kGrey);
    unit->setObjectName(QStringLiteral("orderViewItemUnit"));
    unit->setAlignment(Qt::AlignRight);
    right->addWidget(unit);
    layout->addLayout(right);
    return row;
}

QWidget* itemsCard(const RukOrderModel& order) {
    const AppColorScheme& c = AppTheme::current().colors;
    QFrame* frame = orderCardFrame(QStringLiteral("orderViewItems"));
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(6);
    PlainLabel* title =
        orderTextLabel(QStringLiteral("Order Items"), 17, 700, c.onSurface, Typeface::barlowCondensed);
    QHBoxLayout* head = orderCardHead(OrderGlyph::bag, title, frame->devicePixelRatioF());
    const qsizetype count = order.products.size();
    // Only a count of exactly 1 takes the singular: "0 items", "1 item", "2 items".
    PlainLabel* pill = orderTextLabel(QString::number(count) + QStringLiteral(" item") +
                                          (count == 1 ? QString() : QStringLiteral("s")),
                                      12, 700, c.primary);
    pill->setObjectName(QStringLiteral("orderViewItemCount"));
    // The colour is written with its alpha (#AARRGGBB); the default form of name() would drop it
    // and paint the pill in solid primary.
    pill->setStyleSheet(QStringLiteral("QLabel { background: %1; border-radius: 10px; padding: 2px 10px; }")
                            .arg(withAlpha(c.primary, 0.10).name(QColor::HexArgb)));
    head->addWidget(pill);
    column->addLayout(head);
    column->addWidget(orderCardDivider());
    if (order.products.isEmpty()) {
        PlainLabel* none = orderTextLabel(QStringLiteral("No items in this order."), 14, 400, kGrey);
        none->setObjectName(QStringLiteral("orderViewNoItems"));
        column->addWidget(none);
    }
    for (qsizetype i = 0; i < order.products.size(); ++i) {
        if (i > 0) {
            column->addWidget(orderCardDivider());
        }
        column->addWidget(itemRow(order.products[i]));
    }
    // The stretch takes up spare height, so the rows stay together at the top when the card is
    // taller than its content.
    column->addStretch(1);
    return frame;
}

} // namespace

// Without a scan option (id below 1) the product's own unit is used; an id whose option is absent
// gives an empty text. Otherwise a pre-packed quantity of 12, symbol "kg" and unit "Case" read
// "12kg per Case", and an option quantity of 3 puts "3 × " in front. A quantity of 1 or less adds
// no prefix.
QString orderLinePackagingText(const RUKStoreProductModel& line) {
    if (line.selectedScanOptionID < 1) {
        return line.productRUKUnitName;
    }
    if (!line.selectedScanOption) {
        return {};
    }
    const ProductScanOptionModel& s = *line.selectedScanOption;
    const QString perPack = CCommon::formatNumber(s.PrePackedQty) + s.PrePackedUnitSymbol +
                            QStringLiteral(" per ") + s.OptionUnitName;
    if (s.Quantity > 1) {
        return CCommon::formatNumber(s.Quantity, QStringLiteral("#,##0.####")) + QStringLiteral(" × ") +
               perPack;
    }
    return perPack;
}

// The cases match those of orderLinePackagingText(), so the word under the quantity names the same
// unit as the packaging text. Keep the two in step.
QString orderLineUnitWord(const RUKStoreProductModel& line) {
    if (line.selectedScanOptionID < 1) {
        return line.productRUKUnitName.toLower();
    }
    return line.selectedScanOption ? line.selectedScanOption->OptionUnitName.toLower() : QString();
}

StoreOrderView::StoreOrderView(const RukOrderModel& order, QWidget* parent)
    : OrderViewShell(QStringLiteral("storeOrderView"), QStringLiteral("View Order"), {}, parent)
    , orderId_(order.id)
    , view_(ProviderContainer::instance(), rukOrderViewProvider, this, [this] { render(); }) {
    // The first render draws whatever state the provider already holds; later ones come from the
    // watch's callback.
    render();
}

StoreOrderView::Shown StoreOrderView::shown() const {
    if (isLoading()) {
        return Shown::spinner;
    }
    return isShowingFailure() ? Shown::notFound : Shown::content;
}

void StoreOrderView::render() {
    const AsyncValue<RukOrderModel>& state = view_->state();
    // An order with id 0 counts as no order, even though the state has a value.
    const bool holdsOrder = state.hasValue() && state.value().id != 0;
    // The title follows what the notifier holds, whichever order that is.
    setSubtitle(holdsOrder ? state.value().referenceNumber : QStringLiteral("View Order"));
    // Loading is tested first, so a reload shows the spinner even if an earlier value is still
    // held.
    if (state.isLoading()) {
        showLoading();
        return;
    }
    // Both a load that ended without a value and a value with id 0 end here.
    if (!holdsOrder) {
        showFailure(QStringLiteral("Order not found."));
        return;
    }
    const RukOrderModel& order = state.value();
    // The provider can hold an order other than this page's. The spinner then stays until the
    // order with the remembered id arrives.
    if (order.id != orderId_) {
        showLoading();
        return;
    }
    // An equal order keeps the existing widgets. The flag makes the first order build without
    // being compared with the initial value of shownOrder_.
    if (!hasShownOrder_ || !(order == shownOrder_)) {
        shownOrder_ = order;
        hasShownOrder_ = true;
        buildContent(order);
    }
    // This runs even when nothing was rebuilt, because the spinner or the failure text may have
    // taken the body's place since the same order was last shown.
    showBody();
}

void StoreOrderView::buildContent(const RukOrderModel& order) {
    const QList<QFrame*> cards{
        detailsCard(QStringLiteral("orderViewShipment"), OrderGlyph::truck,
                    QStringLiteral("Shipment Details"), shipmentRows(order)),
        detailsCard(QStringLiteral("orderViewStore"), OrderGlyph::city, QStringLiteral("Store Information"),
                    storeRows(order)),
        detailsCard(QStringLiteral("orderViewAddress"), OrderGlyph::locationPin,
                    QStringLiteral("Delivery Address"), addressRows(order)),
        // A contact's phone and e-mail keep to one line: an address cannot wrap.
        detailsCard(QStringLiteral("orderViewContacts"), OrderGlyph::person,
                    QStringLiteral("Contact Persons"), contactRows(order), OrderRowFit::oneLine),
    };
    QList<QWidget*> shown;
    // Dropping the null cards here keeps the rest in their listed order.
    for (QFrame* frame : cards) {
        if (frame) {
            shown << frame;
        }
    }
    setBody(orderSummaryCard(order, OrderChannelFact::beforeCreator), shown, itemsCard(order));
}

} // namespace qv
