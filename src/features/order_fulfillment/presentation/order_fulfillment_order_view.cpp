/*
 * Draws one order as a page of cards and moves it from assigned through processing to the
 * complete-order sheet. The page watches rukOrderViewProvider, and each change runs render(): it
 * shows the loading state until an order with a nonzero id is held, builds the cards once, then
 * refills the slots whose content depends on the order. The product list selects its own part of
 * the same provider, so it redraws apart from the page. Starting the build goes through that
 * provider as well, and the week and fulfillment lists are told of the new state separately.
 */
#include "features/order_fulfillment/presentation/order_fulfillment_order_view.h"

#include "core/async/spawn.h"
#include "core/state/provider_container.h"
#include "core/utils/ccommon.h"
#include "features/order_fulfillment/presentation/order_complete_summary_sheet.h"
#include "features/order_fulfillment/providers/fulfillment_list_rows.h"
#include "features/order_fulfillment/providers/widget_p_week_summary_list.h"
#include "features/order_fulfillment/widgets/order_assignment_button.h"
#include "features/order_fulfillment/widgets/order_session_widget.h"
#include "features/order_fulfillment/widgets/widget_order_fulfillment_cart.h"
#include "features/orders/model/r_u_k_order_enum.h"
#include "features/orders/widgets/order_glyphs.h"
#include "features/orders/widgets/order_list_dates.h"
#include "features/orders/widgets/order_view_parts.h"
#include "widgets/elements/plain_label.h"
#include "widgets/navigation/root_window.h"
#include "widgets/notices/cc_notifiers.h"
#include "widgets/notices/dialog_service.h"
#include "widgets/notices/loading_overlay_service.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/app_theme.h"
#include "widgets/theme/color_hsl.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace qv {

namespace {

// Shared by the plain rows and the assignee row, so that their values start at the same distance
// from the left.
constexpr int kRowLabelWidth = 110;

struct Row {
    QString label;
    QString value;
};

// Takes a widget rather than text because the assignee row holds a label with a button under it.
QHBoxLayout* rowLayout(const QString& label, QWidget* value) {
    return orderRowLayout(label, kRowLabelWidth, value);
}

PlainLabel* rowValue(const Row& row) {
    PlainLabel* value = orderNamedRowValue(row.label, row.value);
    // Lets the user mark and copy a value such as a phone number or an address.
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return value;
}

// The box comes back without a parent and is the caller's until a layout takes it. An empty list
// gives an empty box, not null.
QWidget* rowsWidget(const QList<Row>& rows) {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    for (const Row& row : rows) {
        column->addLayout(rowLayout(row.label, rowValue(row)));
    }
    return box;
}

// Puts the new widget in the slot's place of the old one. It is shown at once: left to the layout, it
// would show a turn later, and the page, shorter meanwhile, would lose its scroll position.
void refill(QWidget* slot, QWidget* content) {
    // The cast holds only for slots made by newSlot(), which gives each one a QVBoxLayout.
    auto* layout = static_cast<QVBoxLayout*>(slot->layout());
    // takeAt() hands over the layout item but does not delete its widget, so both are deleted
    // here. The old widget goes at once, not through deleteLater(), so refill() must not be
    // reached from a signal of a widget inside the slot.
    while (QLayoutItem* item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (content) {
        layout->addWidget(content);
        content->show();
    }
    // Null content hides the slot, so a card that does not apply to this order takes up no room.
    slot->setVisible(content != nullptr);
}

// The name sits on the slot, which lives as long as the page's content, while the card inside it
// is replaced on each redraw.
QWidget* newSlot(const QString& name) {
    auto* slot = new QWidget;
    slot->setObjectName(name);
    auto* layout = new QVBoxLayout(slot);
    layout->setContentsMargins(0, 0, 0, 0);
    return slot;
}

// Dates are listed only when the order has them; the Ship Via row is there in every case, so the
// list is never empty.
QList<Row> shipmentRows(const RukOrderModel& order) {
    QList<Row> rows;
    if (order.shipDate) {
        rows.append({QStringLiteral("Ship Date"), orderDayText(*order.shipDate)});
    }
    if (order.actualShipDate) {
        rows.append({QStringLiteral("Actual Ship Date"), orderDayText(*order.actualShipDate)});
    }
    rows.append({QStringLiteral("Ship Via"), RukOrderShipMethodType::fromID(order.shipMethodId).label()});
    if (!order.deliveryDate.isEmpty()) {
        // The delivery date is held as text. If it does not parse, the text is shown as it came
        // instead of being dropped.
        const std::optional<DateTime> parsed = DateTime::parse(order.deliveryDate);
        rows.append({QStringLiteral("Delivery Date"), parsed ? orderDayText(*parsed) : order.deliveryDate});
    }
    return rows;
}

// Null means there is no card: the order has no positive store id or no customer information.
// refill() then hides the slot.
QWidget* storeCard(const RukOrderModel& order) {
    if (order.stellmarkStoreId <= 0 || !order.customerInfo) {
        return nullptr;
    }
    QList<Row> rows;
    const RukOrderCustomerInformation& customer = *order.customerInfo;
    if (!customer.companyName.isEmpty()) {
        rows.append({QStringLiteral("Company"), customer.companyName});
    }
    // Trimming covers a missing half of the name: an empty first name and "Lee" give " Lee" and
    // then "Lee", while two empty names give a lone space and then nothing, so the row is left
    // out.
    const QString contact = (customer.firstName + QStringLiteral(" ") + customer.lastName).trimmed();
    if (!contact.isEmpty()) {
        rows.append({QStringLiteral("Contact"), contact});
    }
    QFrame* frame = orderCardFrame(QStringLiteral("orderViewStore"));
    orderTitledCard(frame, OrderGlyph::store, QStringLiteral("Store Information"))
        ->addWidget(rowsWidget(rows));
    return frame;
}

// Shows the first address alone, even if the order has more, and returns null when there is none.
// The Address row is added without a check; phone and email only when filled.
QWidget* addressCard(const RukOrderModel& order) {
    if (order.addressAndContactInfoList.isEmpty()) {
        return nullptr;
    }
    const RukOrderCustomerAddresscontactInformation& a = order.addressAndContactInfoList.first();
    QList<Row> rows{{QStringLiteral("Address"), orderAddressText(a)}};
    if (!a.mobileNumber.isEmpty()) {
        rows.append({QStringLiteral("Phone"), a.mobileNumber});
    }
    if (!a.emailAddress.isEmpty()) {
        rows.append({QStringLiteral("Email"), a.emailAddress});
    }
    QFrame* frame = orderCardFrame(QStringLiteral("orderViewAddress"));
    orderTitledCard(frame, OrderGlyph::locationPin, QStringLiteral("Delivery Address"))
        ->addWidget(rowsWidget(rows));
    return frame;
}

QPushButton* barButton(const QString& text, const QString& name, bool filled) {
    const AppColorScheme& c = AppTheme::current().colors;
    auto* button = new QPushButton(text);
    button->setObjectName(name);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(AppFonts::font(Typeface::nunitoSans, 14, 700));
    // Both styles have the same padding and minimum height, so the filled and the outlined button
    // line up in the bar. The outlined hover colour is written as HexArgb because a plain name()
    // drops the alpha, which would turn the 6% tint into a solid colour.
    button->setStyleSheet(
        filled ? QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 8px;"
                                " padding: 0 20px; min-height: 40px; }"
                                "QPushButton:hover { background: %3; }")
                     .arg(c.primary.name(), c.onPrimary.name(), c.primary.darker(115).name())
               : QStringLiteral("QPushButton { background: transparent; color: %1; border: 1px solid %2;"
                                " border-radius: 8px; padding: 0 20px; min-height: 40px; }"
                                "QPushButton:hover { background: %3; }")
                     .arg(c.onSurface.name(), c.outline.name(),
                          withAlpha(c.onSurface, 0.06).name(QColor::HexArgb)));
    return button;
}

// The order's status at the bar's end, white on the bar.
QLabel* barStatusChip() {
    auto* chip = new QLabel;
    chip->setObjectName(QStringLiteral("orderViewBarStatus"));
    chip->setFont(AppFonts::font(Typeface::nunitoSans, 12, 700));
    // White at alpha 46 and 115 out of 255, about 18% and 45%, lets the bar's own colour show
    // through the chip.
    chip->setStyleSheet(
        orderChipStyle(Qt::white, QColor(255, 255, 255, 46), QColor(255, 255, 255, 115), false));
    return chip;
}

} // namespace

// Subscribes to three parts of the held order through Select and draws the cards from the products
// among them.
OrderFulfillmentOrderViewProductList::OrderFulfillmentOrderViewProductList(QWidget* parent)
    : QWidget(parent)
    , heading_(nullptr)
    , cards_(new QVBoxLayout) {
    setObjectName(QStringLiteral("orderFulfillmentOrderViewProductList"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    heading_ =
        orderTextLabel(QString(), 17, 700, AppTheme::current().colors.onSurface, Typeface::barlowCondensed);
    heading_->setObjectName(QStringLiteral("orderedItemsHeading"));
    QHBoxLayout* head = orderCardHead(OrderGlyph::bag, heading_, devicePixelRatioF());
    head->setSpacing(8);
    column->addLayout(head);
    cards_->setContentsMargins(0, 0, 0, 0);
    cards_->setSpacing(10);
    // cards_ is created without a parent in the initializer list; adding it here hands it to the
    // column, and with it the cards get their place in this widget.
    column->addLayout(cards_);
    // While no order is held the selection is an empty Lines, so the list shows "Ordered Items
    // (0)" and no cards until the order arrives.
    const auto linesOf = [](const RukOrderView& view) {
        if (!view.state().hasValue()) {
            return Lines{};
        }
        const RukOrderModel& order = view.state().value();
        return Lines{order.products, order.assignedTo, order.orderStatus};
    };
    // Assignee and status are not passed to render(), yet they count in the comparison: a change
    // of either rebuilds the cards even when the products are the same.
    lines_ = Select<Lines>(ProviderContainer::instance(), rukOrderViewProvider, this, linesOf,
                           [this](const Lines& lines) { render(lines.products); });
    // The first drawing is made by hand from the value selected at this moment; the callback
    // serves later changes.
    render(lines_.value().products);
}

QString OrderFulfillmentOrderViewProductList::headingText() const {
    return heading_->text();
}

// Collected from the layout, so the result has the order of the product lines and leaves out old
// cards that still wait for deletion.
QList<WidgetOrderFulfillmentCart*> OrderFulfillmentOrderViewProductList::carts() const {
    QList<WidgetOrderFulfillmentCart*> found;
    for (int i = 0; i < cards_->count(); ++i) {
        if (auto* cart = qobject_cast<WidgetOrderFulfillmentCart*>(cards_->itemAt(i)->widget())) {
            found << cart;
        }
    }
    return found;
}

// Rebuilds the whole list; cards are not matched with the lines they showed before, so a card's
// own unsaved state is lost here.
void OrderFulfillmentOrderViewProductList::render(const QList<RUKStoreProductModel>& lines) {
    heading_->setText(QStringLiteral("Ordered Items (%1)").arg(lines.size()));
    while (QLayoutItem* item = cards_->takeAt(0)) {
        // A card's own signal may have led here (its build list saved), so it goes later.
        if (QWidget* old = item->widget()) {
            // Hidden first, because deleteLater() leaves the card alive until control is back in
            // the event loop, and it would otherwise stay visible over the new ones.
            old->hide();
            old->deleteLater();
        }
        delete item;
    }
    for (const RUKStoreProductModel& line : lines) {
        cards_->addWidget(new WidgetOrderFulfillmentCart(line, this));
    }
}

// Makes the chip before the delegated constructor runs, since the same pointer has to go both to
// the base class and into barChip_.
OrderFulfillmentOrderView::OrderFulfillmentOrderView(RukOrderModel order, QWidget* parent)
    : OrderFulfillmentOrderView(std::move(order), barStatusChip(), parent) {}

// The base class is initialized before the members, so it reads order.referenceNumber before order
// is moved into order_. From then on the parameter is empty or unspecified; use order_ instead.
OrderFulfillmentOrderView::OrderFulfillmentOrderView(RukOrderModel order, QLabel* barChip, QWidget* parent)
    : OrderViewShell(QStringLiteral("orderFulfillmentOrderView"), order.referenceNumber, {barChip}, parent)
    , order_(std::move(order))
    , view_(ProviderContainer::instance(), rukOrderViewProvider, this, [this] { render(); })
    , barChip_(barChip)
    , bottomBar_(new QWidget)
    , closeBottom_(barButton(QStringLiteral("Close"), QStringLiteral("orderViewCloseBottom"), false))
    , start_(
          barButton(QStringLiteral("Start Building Order"), QStringLiteral("orderViewStartBuilding"), true))
    , complete_(barButton(QStringLiteral("Complete Order"), QStringLiteral("orderViewCompleteOrder"), true)) {
    bottomBar_->setObjectName(QStringLiteral("orderViewBottomBar"));
    bottomBar_->setAttribute(Qt::WA_StyledBackground);
    // The id selector limits the background and the top border to the bar itself; a bare rule
    // would pass them on to the buttons inside.
    bottomBar_->setStyleSheet(
        QStringLiteral("#orderViewBottomBar { background: white; border-top: 1px solid #E0E0E0; }"));
    auto* buttons = new QHBoxLayout(bottomBar_);
    buttons->setContentsMargins(16, 10, 16, 10);
    buttons->setSpacing(12);
    buttons->addWidget(closeBottom_);
    buttons->addStretch(1);
    buttons->addWidget(start_);
    buttons->addWidget(complete_);
    connect(closeBottom_, &QPushButton::clicked, this, &OrderFulfillmentOrderView::closePage);
    // The slot cannot wait for a coroutine, so spawn() runs it on its own. The page may be closed
    // before it ends, which is why both coroutines hold a QPointer to it.
    connect(start_, &QPushButton::clicked, this, [this] { spawn(startBuilding()); });
    connect(complete_, &QPushButton::clicked, this, [this] { spawn(completeOrder()); });
    setFootBar(bottomBar_);
    // Draws what the provider holds already, with the buttons and the foot bar in place, since
    // render() touches them.
    render();
}

// The text is converted as a whole: for user 12, "12" matches, while "", "0" and "12a" do not. The
// lower bound keeps an unset assignee of 0 from matching a user whose ID is 0.
bool OrderFulfillmentOrderView::isMine(const RukOrderModel& order, const std::optional<UserInfoModel>& user) {
    if (!user) {
        return false;
    }
    bool ok = false;
    const qint64 assignee = order.assignedTo.toLongLong(&ok);
    return ok && assignee >= 1 && assignee == user->ID;
}

void OrderFulfillmentOrderView::render() {
    const AsyncValue<RukOrderModel>& state = view_->state();
    // A value with id 0 counts as no order, so an empty model is not drawn as if it were real.
    const bool holdsOrder = state.hasValue() && state.value().id != 0;
    if (!holdsOrder) {
        // Until the order is there, the subtitle comes from the order the page was opened with.
        setSubtitle(order_.referenceNumber);
        barChip_->hide();
        showLoading();
        // Both actions work on the held order, so they are hidden while there is none. The Close
        // button stays.
        start_->hide();
        complete_->hide();
        return;
    }
    const RukOrderModel& order = state.value();
    setSubtitle(order.referenceNumber);
    barChip_->setText(RukOrderStatusType::fromId(order.orderStatus).label());
    barChip_->show();
    // summarySlot_ doubles as the mark that the cards exist. buildContent() must run before the
    // calls below, which write into the slots and into assignee_.
    if (!summarySlot_) {
        buildContent();
    }
    renderSummary(order);
    renderDetails(order);
    renderBottomBar(order);
    // Comes last, so the body replaces the loading state only after its slots have been filled.
    showBody();
}

// The parts that keep state of their own (the assignment control, the activity log with a comment
// being typed, the ordered lines) are made once; the rest is redrawn from each held order.
void OrderFulfillmentOrderView::buildContent() {
    summarySlot_ = newSlot(QStringLiteral("orderViewSummarySlot"));

    QFrame* shipment = orderCardFrame(QStringLiteral("orderViewShipment"));
    QVBoxLayout* shipmentColumn =
        orderTitledCard(shipment, OrderGlyph::truck, QStringLiteral("Shipment Details"));
    auto* assigned = new QWidget;
    auto* assignedColumn = new QVBoxLayout(assigned);
    assignedColumn->setContentsMargins(0, 0, 0, 0);
    assignedColumn->setSpacing(6);
    assignee_ = orderTextLabel(QString(), 13, 600, AppTheme::current().colors.onSurface);
    assignee_->setObjectName(QStringLiteral("orderViewAssignee"));
    assignee_->setWordWrap(true);
    assignedColumn->addWidget(assignee_);
    // The chosen user is ignored: onAssigned() reads the order from the provider instead, so the
    // lists get the whole order rather than just a name.
    auto* assignButton = new OrderAssignmentButton(order_, [this](const MobileUserModel&) { onAssigned(); });
    // Left alignment keeps the button at its own width instead of stretching it over the column.
    assignedColumn->addWidget(assignButton, 0, Qt::AlignLeft);
    shipmentColumn->addLayout(rowLayout(QStringLiteral("Assigned To"), assigned));
    shipmentRows_ = newSlot(QStringLiteral("orderViewShipmentRows"));
    shipmentColumn->addWidget(shipmentRows_);

    storeSlot_ = newSlot(QStringLiteral("orderViewStoreSlot"));
    addressSlot_ = newSlot(QStringLiteral("orderViewAddressSlot"));

    QFrame* activity = orderCardFrame(QStringLiteral("orderViewActivity"));
    orderTitledCard(activity, OrderGlyph::historyGear, QStringLiteral("Activity Log"))
        ->addWidget(new OrderSessionWidget);

    QFrame* itemsFrame = orderCardFrame(QStringLiteral("orderViewItems"));
    auto* itemsColumn = new QVBoxLayout(itemsFrame);
    itemsColumn->setContentsMargins(16, 14, 16, 14);
    itemsColumn->addWidget(new OrderFulfillmentOrderViewProductList);
    // The stretch takes spare height below the lines, so the cards stay at the top with their own
    // heights.
    itemsColumn->addStretch(1);
    items_ = itemsFrame;

    // One over the other the items come first; side by side the details stand at the left.
    setBody(summarySlot_, {shipment, storeSlot_, addressSlot_, activity}, items_,
            {.detailsOnTop = false, .narrowAlignment = {}});
}

void OrderFulfillmentOrderView::renderSummary(const RukOrderModel& order) {
    refill(summarySlot_, orderSummaryCard(order, OrderChannelFact::afterCreator));
}

void OrderFulfillmentOrderView::renderDetails(const RukOrderModel& order) {
    // Starts from the label's present font, so size and weight stay and only the slant changes. It
    // is set on each redraw, so the text goes back to upright once someone is assigned.
    QFont font = assignee_->font();
    font.setItalic(order.assignedToName.isEmpty());
    assignee_->setFont(font);
    assignee_->setText(order.assignedToName.isEmpty() ? QStringLiteral("Not Assigned")
                                                      : order.assignedToName);
    refill(shipmentRows_, rowsWidget(shipmentRows(order)));
    refill(storeSlot_, storeCard(order));
    refill(addressSlot_, addressCard(order));
}

void OrderFulfillmentOrderView::renderBottomBar(const RukOrderModel& order) {
    const bool mine = isMine(order, CCommon::currentUser);
    const RukOrderStatusType status = RukOrderStatusType::fromId(order.orderStatus);
    // At most one of the two buttons shows. For the assignee, an assigned or reassigned order
    // offers Start Building Order; once it is processing, Complete Order takes its place. Anyone
    // else gets neither.
    start_->setVisible(mine &&
                       (status == RukOrderStatusType::assigned || status == RukOrderStatusType::reassigned));
    complete_->setVisible(mine && status == RukOrderStatusType::processing);
}

// Hands the held order to the week summary list, so its row shows the new assignee without the
// list being loaded again from here.
void OrderFulfillmentOrderView::onAssigned() {
    const RukOrderView& view = *view_;
    if (!view.state().hasValue()) {
        return;
    }
    ProviderContainer::instance().read(widgetPWeekSummaryListProvider).updateListItem(view.order());
}

QCoro::Task<> OrderFulfillmentOrderView::startBuilding() {
    QPointer<OrderFulfillmentOrderView> self(this);
    QPointer<RootWindow> root = RootWindow::of(this);
    if (!root) {
        co_return;
    }
    // The id is fixed before the dialog opens, so the update goes to the order the user was asked
    // about, even if the provider holds another by then.
    const qint64 orderId = view_->order().id;
    const bool confirmed = co_await root->dialogs().confirm(
        QStringLiteral("Start Building Order"), QStringLiteral("Status will be updated to Processing."));
    // Page and window may both be gone after the wait, so each pointer is tested again before use.
    if (!confirmed || !self || !root) {
        co_return;
    }
    root->loading().show(QStringLiteral("Updating..."));
    ApiResult result;
    // Read from the container instead of through view_, which goes away with the page while the
    // request may still be running.
    RukOrderView& orders = ProviderContainer::instance().read(rukOrderViewProvider);
    try {
        result = co_await orders.startBuilding(orderId);
    } catch (...) {
        // A failed call must take the overlay down as well, or the window would stay covered. The
        // coroutine then ends without a message of its own.
        if (root) {
            root->loading().dismiss();
        }
        co_return;
    }
    // Done before the check of self, so the overlay goes away even when the page was closed during
    // the request.
    if (root) {
        root->loading().dismiss();
    }
    // The lists are updated whether or not this page still exists. The id is compared because the
    // provider may hold a different order by now, and that one must not be put in the lists for
    // this result.
    if (result.bresp.status == 1 && orders.order().id == orderId) {
        showInFulfillmentLists(orders.order());
    }
    if (!self) {
        co_return;
    }
    if (result.bresp.status == 1) {
        CCNotifiers(this).showSuccessMessage(QStringLiteral("Order is now in Processing."));
        co_return;
    }
    CCNotifiers(this).showErrorMessage(result.bresp.message.isEmpty()
                                           ? QStringLiteral("Failed to update order status.")
                                           : result.bresp.message);
}

// Needs a held order, because the sheet is built from it. The status is not changed here; this
// only opens the sheet and waits for it to close.
QCoro::Task<> OrderFulfillmentOrderView::completeOrder() {
    QPointer<OrderFulfillmentOrderView> self(this);
    RootWindow* root = RootWindow::of(this);
    if (!root || !view_->state().hasValue()) {
        co_return;
    }
    // The sheet calls back at a time of its own, so the lambda keeps a QPointer, and a page that
    // is already gone is left alone.
    auto* sheet = new OrderCompleteSummarySheet(view_->order(), [self] {
        if (self) {
            self->closePage();
        }
    });
    BottomSheetOptions spec;
    spec.content = sheet;
    spec.transparentBackground = true;
    spec.growToFullHeight = true;
    spec.routeName = QStringLiteral("orderCompleteSummarySheet");
    co_await root->dialogs().showModalBottomSheet(std::move(spec));
}

} // namespace qv
