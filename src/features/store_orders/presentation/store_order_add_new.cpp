/*
 * Builds the page for composing a store order and submits it. The widgets are created once; after
 * that a single redraw reads the shared order session and updates the slots, so user input travels
 * to the session first and comes back through its change notification. What the page offers
 * follows the user's order rights and the customer type held by the order. Submission checks the
 * order, asks for confirmation, checks again in case the order changed meanwhile, and then saves
 * the products available for the ship date while the rest stay in the cart.
 */
#include "features/store_orders/presentation/store_order_add_new.h"

#include "core/async/spawn.h"
#include "core/state/provider_container.h"
#include "core/utils/ccommon.h"
#include "features/home/menu/menu_icon.h"
#include "features/home/navigation/selected_app_drawer_menu.h"
#include "features/home/pages/page_kinds.h"
#include "features/manage_clients/data/manage_clients_facade.h"
#include "features/manage_clients/data/manage_clients_service.h"
#include "features/orders/widgets/order_form_elements.h"
#include "features/store_orders/data/cart_availability_utils.h"
#include "features/store_orders/presentation/client_picker_sheet.h"
#include "features/store_orders/presentation/order_info_forms.h"
#include "features/store_orders/presentation/product_search_pages.h"
#include "features/store_orders/widgets/keyed_slot.h"
#include "features/store_orders/widgets/store_order_add_cart_list.h"
#include "features/store_orders/widgets/tap_tile.h"
#include "features/system_settings/widgets/settings_switch.h"
#include "widgets/elements/app_bar_sub_page.h"
#include "widgets/elements/display_field.h"
#include "widgets/elements/no_access_view.h"
#include "widgets/elements/plain_label.h"
#include "widgets/forms/form.h"
#include "widgets/forms/labeled_field.h"
#include "widgets/lists/recycle_list_view.h"
#include "widgets/navigation/root_window.h"
#include "widgets/notices/cc_notifiers.h"
#include "widgets/notices/dialog_service.h"
#include "widgets/notices/loading_overlay_service.h"
#include "widgets/notices/snack_bar_view.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/app_theme.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace qv {

namespace {

constexpr int kIconSize = 20;

// Id 0 is a placeholder that the field's check refuses; 1 and 2 are the values
// checkForSubmission() accepts as order type.
const QList<order_form::IdItem> kClientTypes{
    {0, QStringLiteral("Select Client Type")}, {1, QStringLiteral("Company")}, {2, QStringLiteral("Personal")}};

// Used both to name the segments and to find one again after a rebuild, so the two places cannot
// drift apart.
QString customerTypeSegmentName(RukCustomerType type) {
    return type == RukCustomerType::store ? QStringLiteral("customerTypeSegmentStore")
                                          : QStringLiteral("customerTypeSegmentCustomer");
}

QLabel* glyphLabel(OrderGlyph glyph, const QColor& color, QWidget* parent, int size = kIconSize) {
    auto* icon = new QLabel(parent);
    // Drawn at the parent's pixel ratio to stay sharp on dense screens; without a parent a ratio
    // of 1 is assumed.
    icon->setPixmap(orderGlyphPixmap(glyph, size, color, parent ? parent->devicePixelRatioF() : 1.0));
    icon->setFixedSize(size, size);
    return icon;
}

PlainLabel* textLabel(const QString& text, const QString& name, int size, int weight, const QColor& color,
                      QWidget* parent = nullptr) {
    auto* label = new PlainLabel(text, parent);
    label->setObjectName(name);
    label->setFont(AppFonts::font(Typeface::nunitoSans, size, weight));
    // The colour goes through the palette, which leaves the label without a style sheet of its
    // own.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

using order_form::fillIdDropDown;
using order_form::idDropDown;
using order_form::idValue;

// A box with a label on its frame holding the child.
DisplayField* box(const QString& name, const QString& label, QWidget* child) {
    auto* field = new DisplayField(label, DisplayField::Options{QString(), child, 0});
    field->setObjectName(name);
    return field;
}

// A glyph and a text side by side, for read-only boxes.
QWidget* glyphText(OrderGlyph glyph, const QString& text, const QString& name) {
    const AppColorScheme& colors = AppTheme::current().colors;
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(8);
    line->addWidget(glyphLabel(glyph, colors.primary, row));
    auto* label = textLabel(text, name, 15, 400, colors.onSurface, row);
    label->setWordWrap(true);
    line->addWidget(label, 1);
    return row;
}

// Puts a space, not a comma, between street and city: parts A, B, C, D, E give "A B, C, D, E".
// customerAddress() separates them differently.
QString storeAddress(const RukOrderCustomerAddresscontactInformation& a) {
    return a.address1 + QLatin1Char(' ') + a.city + QStringLiteral(", ") + a.state + QStringLiteral(", ") +
           a.country + QStringLiteral(", ") + a.zipCode;
}

// The comma follows the street and the space comes before the postal code: parts A, B, C, D, E
// give "A, B, C, D E".
QString customerAddress(const RukOrderCustomerAddresscontactInformation& a) {
    return a.address1 + QStringLiteral(", ") + a.city + QStringLiteral(", ") + a.state + QStringLiteral(", ") +
           a.country + QLatin1Char(' ') + a.zipCode;
}

// A company needs its name, a person both first and last name. An isCompany value other than 0 or
// 1 counts as incomplete whatever names are filled in.
bool isComplete(const RukOrderCustomerInformation& customer) {
    if (customer.isCompany == 1) {
        return !customer.companyName.isEmpty();
    }
    return customer.isCompany == 0 && !customer.firstName.isEmpty() && !customer.lastName.isEmpty();
}

// Meant for a customer that passed isComplete(); a person without names would give a single space,
// which is not an empty summary.
QString customerSummary(const RukOrderCustomerInformation& customer) {
    return customer.isCompany == 1 ? customer.companyName : customer.firstName + QLatin1Char(' ') + customer.lastName;
}

// A missing id and an id of 0 both mean that no existing client was picked.
bool hasPickedClient(const RukOrderModel& order) {
    return order.selectedClientId.value_or(0) != 0;
}

} // namespace

StoreOrderAddNew::StoreOrderAddNew(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("storeOrderAddNew"));
    // The widgets must exist before the watches are set up, because their callbacks run refresh(),
    // which writes to them.
    build();
    auto& container = ProviderContainer::instance();
    // The holidays start loading now, before the ship-date field needs them.
    holidays_ = Watch<HolidayList>(container, holidayListProvider, this, [this] { refresh(); });
    session_ = Watch<RukOrderSession>(container, rukOrderSessionProvider, this, [this] { refresh(); });
    // Draws the first state explicitly, once session_ is set, since refresh() reads the order
    // through it.
    refresh();
}

// Falls back to customer when nothing is chosen, because the information card has to show one of
// its two forms. The selector uses chosenCustomerType() instead, so the fallback does not appear
// there as a choice.
RukCustomerType StoreOrderAddNew::customerTypeOf(const std::optional<RukOrderModel>& order) {
    return chosenCustomerType(order).value_or(RukCustomerType::customer);
}

// Maps the stored id to a type. No order, an id of 0 and an id matching neither type all give an
// empty result.
std::optional<RukCustomerType>
StoreOrderAddNew::chosenCustomerType(const std::optional<RukOrderModel>& order) {
    if (!order) {
        return std::nullopt;
    }
    for (RukCustomerType type : {RukCustomerType::store, RukCustomerType::customer}) {
        if (type.id() == order->customerTypeId) {
            return type;
        }
    }
    return std::nullopt;
}

// Count 1 gives "1 item"; 0 and 2 give "0 items" and "2 items".
QString StoreOrderAddNew::itemCountText(int count) {
    return QString::number(count) + QStringLiteral(" item") + (count == 1 ? QString() : QStringLiteral("s"));
}

// Returns a snapshot of the order. An error counts as no order even if the state still holds an
// older value, so callers have to handle the empty result at every use.
std::optional<RukOrderModel> StoreOrderAddNew::order() const {
    const AsyncValue<RukOrderModel>& state = session_->state();
    if (state.hasError() || !state.hasValue()) {
        return std::nullopt;
    }
    return state.value();
}

RukOrderSession& StoreOrderAddNew::session() const {
    return *session_;
}

// Creates the fixed frame of the page. Parts that depend on the order are left as empty slots,
// which refresh() fills.
void StoreOrderAddNew::build() {
    const AppColorScheme& colors = AppTheme::current().colors;
    back_ = new QToolButton;
    back_->setObjectName(QStringLiteral("storeOrderAddNewBack"));
    back_->setIcon(QIcon(glyphPixmap(MenuGlyph::arrowBack, 24, Qt::white, devicePixelRatioF())));
    back_->setIconSize(QSize(24, 24));
    back_->setAutoRaise(true);
    back_->setToolTip(QStringLiteral("Back"));
    connect(back_, &QToolButton::clicked, this, &StoreOrderAddNew::goBack);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new AppBarSubPage(QStringLiteral("Store Orders"), QStringLiteral("Add New Orders"),
                                        AppBarSubPage::Parts{back_, {}, nullptr}, this));

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("storeOrderAddNewScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("storeOrderAddNewContent"));
    // A plain widget does not paint its palette's window colour unless this is set.
    content->setAutoFillBackground(true);
    QPalette background = content->palette();
    background.setColor(QPalette::Window, colors.surface);
    content->setPalette(background);
    auto* cards = new QVBoxLayout(content);
    cards->setContentsMargins(16, 16, 16, 16);
    cards->setSpacing(16);

    cards->addWidget(_buildSectionCard(QStringLiteral("orderDetailsCard"), OrderGlyph::receipt,
                                       QStringLiteral("Order Details"), _buildOrderDetailsFields()));

    // Holds either the store form or the customer form; _buildInfoFields() picks by key.
    info_ = new KeyedSlot;
    info_->setObjectName(QStringLiteral("infoFields"));
    // The heading is handed back through infoTitle_, because its text changes with the customer
    // type.
    cards->addWidget(_buildSectionCard(QStringLiteral("infoCard"), OrderGlyph::person,
                                       QStringLiteral("Customer Information"), info_, &infoTitle_));

    auto* products = new QWidget;
    auto* productColumn = new QVBoxLayout(products);
    productColumn->setContentsMargins(0, 0, 0, 0);
    productColumn->setSpacing(12);
    search_ = order_form::outlinedButton(QStringLiteral("Search Products"), OrderGlyph::search,
                                         QStringLiteral("searchProductsButton"), products);
    connect(search_, &QPushButton::clicked, this, &StoreOrderAddNew::openProductSearch);
    productColumn->addWidget(search_);
    cart_ = new StoreOrderAddCartList(products);
    productColumn->addWidget(cart_);
    cards->addWidget(_buildSectionCard(QStringLiteral("productsCard"), OrderGlyph::cart,
                                       QStringLiteral("Products"), products));
    cards->addStretch(1);
    scroll->setWidget(content);
    column->addWidget(scroll, 1);
    bottomBar_ = _buildBottomBar();
    column->addWidget(bottomBar_);
    noAccess_ = new NoAccessView(NoAccessView::kDefaultMessage, this);
    // Shares the column with the scroll area and the bottom bar. refresh() shows either this view
    // or those two.
    noAccess_->hide();
    column->addWidget(noAccess_, 1);

    scroll_ = scroll;
    // Connected before the first fitCart() call below, so later changes to the rows adjust the
    // height again.
    connect(cart_, &StoreOrderAddCartList::rowsChanged, this, &StoreOrderAddNew::fitCart);
    fitCart();
}

// Runs after the build, when the rows change and on a resize. The frame is counted twice, for top
// and bottom: rows 240 high in a frame 1 wide give a height of 242.
void StoreOrderAddNew::fitCart() {
    // The cart is as tall as its lines: the page scrolls, never the cart inside it.
    cart_->setFixedHeight(cart_->rowsHeight() + 2 * cart_->listView()->frameWidth());
}

// Wraps a body in a bordered card with a coloured title band. The object name is the base for the
// band and title names and for the style sheet selectors, so cards need distinct names.
QWidget* StoreOrderAddNew::_buildSectionCard(const QString& objectName, OrderGlyph glyph, const QString& title,
                                             QWidget* body, QLabel** titleLabel) {
    const AppColorScheme& colors = AppTheme::current().colors;
    auto* card = new QFrame;
    card->setObjectName(objectName);
    card->setStyleSheet(QStringLiteral("#%1 { background: %2; border: 1px solid %3; border-radius: 12px; }"
                                       "#%1Band { background: %4; border-top-left-radius: 12px;"
                                       " border-top-right-radius: 12px; }")
                            .arg(objectName, colors.surface.name(), colors.outlineVariant.name(),
                                 colors.primaryContainer.name()));
    auto* column = new QVBoxLayout(card);
    // The margin of 1 keeps the band inside the card's one-pixel border; the 16 below leaves room
    // under the body.
    column->setContentsMargins(1, 1, 1, 16);
    column->setSpacing(0);
    auto* band = new QWidget(card);
    band->setObjectName(objectName + QStringLiteral("Band"));
    // Has Qt paint this widget's background from the style sheet, which carries the band's colour
    // and rounded top corners.
    band->setAttribute(Qt::WA_StyledBackground);
    auto* bandRow = new QHBoxLayout(band);
    bandRow->setContentsMargins(16, 12, 16, 12);
    bandRow->setSpacing(8);
    bandRow->addWidget(glyphLabel(glyph, colors.onPrimaryContainer, band));
    auto* heading = new PlainLabel(title, band);
    heading->setObjectName(objectName + QStringLiteral("Title"));
    heading->setFont(AppFonts::font(Typeface::barlowCondensed, 18, 700));
    QPalette onBand = heading->palette();
    onBand.setColor(QPalette::WindowText, colors.onPrimaryContainer);
    heading->setPalette(onBand);
    bandRow->addWidget(heading, 1);
    column->addWidget(band);
    auto* inner = new QVBoxLayout;
    inner->setContentsMargins(16, 16, 16, 0);
    inner->addWidget(body);
    column->addLayout(inner);
    // Cards with a fixed title leave the pointer null.
    if (titleLabel) {
        *titleLabel = heading;
    }
    return card;
}

// Lays out empty slots for the customer type, the shipping method and the ship date. The last two
// share a box layout whose direction arrangeShipFields() changes, so the widgets need not be moved
// between layouts.
QWidget* StoreOrderAddNew::_buildOrderDetailsFields() {
    auto* fields = new QWidget;
    auto* column = new QVBoxLayout(fields);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    selector_ = new KeyedSlot(fields);
    selector_->setObjectName(QStringLiteral("customerTypeSelector"));
    column->addWidget(selector_);
    shipVia_ = new KeyedSlot(fields);
    shipVia_->setObjectName(QStringLiteral("shipViaSlot"));
    shipDate_ = new KeyedSlot(fields);
    shipDate_->setObjectName(QStringLiteral("shipDateSlot"));
    shipRow_ = new QBoxLayout(QBoxLayout::TopToBottom);
    shipRow_->setSpacing(16);
    shipRow_->addWidget(shipVia_);
    shipRow_->addWidget(shipDate_);
    column->addLayout(shipRow_);
    return fields;
}

QWidget* StoreOrderAddNew::_buildBottomBar() {
    const AppColorScheme& colors = AppTheme::current().colors;
    auto* bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("storeOrderAddNewBottomBar"));
    SnackBarView::markBottomBar(bar);
    bar->setStyleSheet(QStringLiteral("#storeOrderAddNewBottomBar { background: %1; border-top: 1px solid %2; }")
                           .arg(colors.surface.name(), colors.outlineVariant.name()));
    bar->setMinimumHeight(68);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(16, 10, 16, 10);
    row->setSpacing(12);

    auto* pill = new QFrame(bar);
    pill->setObjectName(QStringLiteral("itemCountPill"));
    pill->setStyleSheet(QStringLiteral("#itemCountPill { background: %1; border-radius: 18px; }")
                            .arg(colors.primaryContainer.name()));
    // A height of 36 with the radius of 18 above turns the pill's ends into half circles; change
    // the two together.
    pill->setFixedHeight(36);
    auto* pillRow = new QHBoxLayout(pill);
    pillRow->setContentsMargins(14, 0, 16, 0);
    pillRow->setSpacing(8);
    pillRow->addWidget(glyphLabel(OrderGlyph::cart, colors.onPrimaryContainer, pill));
    // Starts at "0 items" and is rewritten by refresh().
    count_ = textLabel(itemCountText(0), QStringLiteral("itemCountText"), 14, 700, colors.onPrimaryContainer, pill);
    pillRow->addWidget(count_);
    row->addWidget(pill);
    row->addStretch(1);

    submit_ = order_form::filledButton(QStringLiteral("Submit Order"), OrderGlyph::checkCircle,
                                       QStringLiteral("submitOrderButton"), bar);
    submit_->setMinimumWidth(170);
    submit_->setFont(AppFonts::font(Typeface::barlowCondensed, 17, 700));
    submit_->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: none;"
                                          " border-radius: 10px; padding: 0 20px; }")
                               .arg(colors.primary.name(), colors.onPrimary.name()));
    // A click handler cannot await, so the submission is started detached. submitOrder() ignores a
    // press that comes while another one is being handled.
    connect(submit_, &QPushButton::clicked, this, [this] { spawn(submitOrder()); });
    row->addWidget(submit_);
    return bar;
}

// Both calls depend on the page's geometry: the first picks the direction of the shipping row, the
// second sets the cart's height again.
void StoreOrderAddNew::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrangeShipFields();
    fitCart();
}

void StoreOrderAddNew::arrangeShipFields() {
    const bool wide = width() >= kWideWidth;
    shipRow_->setDirection(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    // In the wide layout the shipping method takes the remaining width, while the date keeps its
    // fixed one.
    shipRow_->setStretchFactor(shipVia_, wide ? 1 : 0);
    if (wide) {
        shipDate_->setFixedWidth(kShipDateWidth);
    } else {
        // setFixedWidth() sets minimum and maximum alike, so both limits have to be lifted when
        // the fields go back under each other.
        shipDate_->setMinimumWidth(0);
        shipDate_->setMaximumWidth(QWIDGETSIZE_MAX);
    }
}

// The page's single redraw. It runs for session and holiday changes and when a client type change
// is declined. One snapshot of the order is passed to the builders, so they work from the same
// state.
void StoreOrderAddNew::refresh() {
    const std::optional<RukOrderModel> current = order();
    // Read again on each redraw and before the builders run, as the type selector and the store
    // list depend on it.
    rights_ = OrderRights::current();
    // Whoever may order for no one sees why, and nothing to fill in or submit.
    const bool mayOrder = rights_.any();
    scroll_->setVisible(mayOrder);
    bottomBar_->setVisible(mayOrder);
    noAccess_->setVisible(!mayOrder);
    _buildCustomerTypeSelector(current);
    _buildShipViaDropdown(current);
    _buildShipDateField(current);
    _buildInfoFields(current);
    // Counts the products available for the ship date, not the whole cart, so the number can
    // change with the date alone. Without an order it is 0.
    const int count = current ? availableProductCount(current->products, current->shipDate) : 0;
    count_->setText(itemCountText(count));
}

void StoreOrderAddNew::_buildCustomerTypeSelector(const std::optional<RukOrderModel>& current) {
    // The segment of the type the order holds; none while it holds none, so a filled form is never
    // refused for a type that only looked chosen.
    const std::optional<RukCustomerType> type = chosenCustomerType(current);
    // Each flag means the user may order for exactly that one type. With both rights neither is
    // set, and the segments below offer a choice.
    const bool onlyCustomer = rights_.customer && !rights_.anyStore();
    const bool onlyStore = rights_.anyStore() && !rights_.customer;
    const QString label = QStringLiteral("Customer Type");
    if (onlyCustomer || onlyStore) {
        // One possible type leaves nothing to choose, so it is shown as read-only text. The key
        // names the type, so a change in rights swaps the box.
        selector_->show(onlyCustomer ? QStringLiteral("customer") : QStringLiteral("store"), [&] {
            return box(QStringLiteral("customerTypeField"), label,
                       glyphText(onlyCustomer ? OrderGlyph::person : OrderGlyph::store,
                                 onlyCustomer ? QStringLiteral("Customer") : QStringLiteral("Stellmark Store"),
                                 QStringLiteral("customerTypeValue")));
        });
        return;
    }
    // The key carries the chosen id, for instance "segments_0" with no choice and "segments_2"
    // after choosing customer. A new choice thus makes new buttons with the right glyph and
    // colours. The lambda captures locals by reference and is valid just during this call.
    selector_->show(QStringLiteral("segments_") + QString::number(type ? type->id() : 0), [&] {
        const AppColorScheme& colors = AppTheme::current().colors;
        auto* segments = new QWidget;
        auto* row = new QHBoxLayout(segments);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        struct Choice {
            RukCustomerType::Value value;
            QString text;
            OrderGlyph glyph;
            QString name;
        };
        const Choice choices[] = {
            {RukCustomerType::customer, QStringLiteral("Customer"), OrderGlyph::person,
             customerTypeSegmentName(RukCustomerType::customer)},
            {RukCustomerType::store, QStringLiteral("Stellmark Store"), OrderGlyph::store,
             customerTypeSegmentName(RukCustomerType::store)}};
        for (int i = 0; i < 2; ++i) {
            const RukCustomerType value = choices[i].value;
            const QString& text = choices[i].text;
            const OrderGlyph glyph = choices[i].glyph;
            const QString& name = choices[i].name;
            // An empty type compares unequal to both values, so neither segment is marked.
            const bool selected = value == type;
            auto* segment = new QPushButton(
                orderGlyphIcon(selected ? OrderGlyph::check : glyph, 18,
                               selected ? colors.onPrimaryContainer : colors.onSurface),
                text, segments);
            segment->setObjectName(name);
            segment->setCheckable(true);
            segment->setChecked(selected);
            segment->setMinimumHeight(40);
            segment->setCursor(Qt::PointingHandCursor);
            // The outer corners are rounded per side. The right segment drops its left border, as
            // two borders would otherwise double the line in the middle.
            const QString corners = i == 0 ? QStringLiteral("border-top-left-radius: 20px; border-bottom-left-radius: 20px;")
                                           : QStringLiteral("border-top-right-radius: 20px; border-bottom-right-radius: 20px;"
                                                            " border-left: none;");
            segment->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %3;"
                                                  " padding: 0 16px; %4 }")
                                       .arg(selected ? colors.primaryContainer.name() : QStringLiteral("transparent"),
                                            selected ? colors.onPrimaryContainer.name() : colors.onSurface.name(),
                                            colors.outline.name(), corners));
            // Captures by value, since the click comes long after the loop and its locals have
            // gone.
            connect(segment, &QPushButton::clicked, this, [this, segment, value, type, selected] {
                // Clicking a checkable button flips it at once. This puts the old look back until
                // the user has confirmed and the session holds the new type; declining then needs
                // no undo.
                segment->setChecked(selected);
                spawn(_handleValueChange(value, type));
            });
            row->addWidget(segment, 1);
        }
        return box(QStringLiteral("customerTypeField"), label, segments);
    });
}

// Asks before switching the type, because the cart is emptied by it. The parameters are taken by
// value and so live in the coroutine frame across the awaits.
QCoro::Task<> StoreOrderAddNew::_handleValueChange(RukCustomerType chosen,
                                                   std::optional<RukCustomerType> current) {
    // A click on the type already held asks nothing and changes nothing.
    if (current == chosen) {
        co_return;
    }
    // The page can be destroyed while the question or the update is pending, so self is tested
    // after each await that is followed by member access.
    QPointer<StoreOrderAddNew> self(this);
    RootWindow* root = RootWindow::of(this);
    if (!root) {
        co_return;
    }
    const QString name = chosen == RukCustomerType::store ? QStringLiteral("store") : QStringLiteral("customer");
    DialogOptions dialog;
    dialog.title = QStringLiteral("Change Selection?");
    dialog.message = QStringLiteral("Are you sure you want to switch to ") + name +
                     QStringLiteral("?\n All products added to cart will be removed.\n Continue?");
    dialog.actions = {{QStringLiteral("Cancel"), [] { return std::optional<QVariant>(false); }},
                      {QStringLiteral("Confirm"), [] { return std::optional<QVariant>(true); }, {}, {}, true}};
    const std::optional<QVariant> answer = co_await root->dialogs().showDialog(std::move(dialog));
    if (!self) {
        co_return;
    }
    // Cancel answers false, and a dialog closed without an answer gives an empty result; both
    // leave the order as it is.
    if (answer && answer->toBool()) {
        // Awaited so that the focus code below runs after the update and looks in the segments as
        // they then stand.
        co_await self->session().updateCustomerType(chosen.id());
        if (!self) {
            co_return;
        }
    }
    // The segments may have been made anew meanwhile: the keyboard goes back to the choice that asked.
    if (QWidget* segments = self->selector_->current()) {
        // Looks the button up by name, since a pointer taken before the dialog could refer to a
        // replaced widget. If the selector now shows the read-only box, nothing is found and the
        // focus stays where it is.
        if (auto* segment = segments->findChild<QPushButton*>(customerTypeSegmentName(chosen))) {
            segment->setFocus(Qt::OtherFocusReason);
        }
    }
}

void StoreOrderAddNew::_buildInfoFields(const std::optional<RukOrderModel>& current) {
    const RukCustomerType type = customerTypeOf(current);
    const bool store = type == RukCustomerType::store;
    infoTitle_->setText(store ? QStringLiteral("Store Information") : QStringLiteral("Customer Information"));
    // The key changes with the type alone, so the form's widgets survive ordinary redraws. The
    // render call further down then brings their values up to date and therefore has to come
    // second.
    info_->show(store ? QStringLiteral("store") : QStringLiteral("customer"),
                [&] { return store ? makeStoreContent() : makeCustomerContent(); });
    // While the session loads, everything counts as absent.
    RukOrderModel absent;
    // With no customer record the renderers take their empty paths, and the row for saving a new
    // client stays hidden.
    absent.customerInfo.reset();
    const RukOrderModel shown = current.value_or(absent);
    if (store) {
        renderStoreFields(shown);
    } else {
        renderCustomerFields(shown);
    }
}

// Creates the store list without entries; renderStoreFields() fills it according to the user's
// rights. The details below it are kept in a slot that is empty until a store is chosen.
QWidget* StoreOrderAddNew::makeStoreContent() {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    QComboBox* combo = idDropDown(QStringLiteral("storeField"), OrderGlyph::store, {});
    storeField_ = new LabeledField(QStringLiteral("Select a Store"), combo, content);
    // Reads the order afresh at validation time. For a store order the ids 1 and 2 pass and the
    // placeholder 0 fails; for another customer type, or with no order, the check passes.
    storeField_->setCheck([this, combo]() -> QString {
        const std::optional<RukOrderModel> current = order();
        const qint64 value = idValue(combo);
        return current && current->customerTypeId == 1 && value != 1 && value != 2
                   ? QStringLiteral("Please select a Store.")
                   : QString();
    });
    // Checks again as soon as the field is edited, so an error goes away once a store is picked.
    connect(storeField_, &LabeledField::edited, storeField_, &LabeledField::validate);
    // activated comes from the user's choice, not from filling the list in code, so a redraw does
    // not write back to the session.
    connect(combo, &QComboBox::activated, this,
            [this, combo] { spawn(session().updateSelectedStellmarkID(idValue(combo))); });
    column->addWidget(storeField_);
    storeDetails_ = new KeyedSlot(content);
    storeDetails_->setObjectName(QStringLiteral("storeDetails"));
    column->addWidget(storeDetails_);
    return content;
}

void StoreOrderAddNew::renderStoreFields(const RukOrderModel& current) {
    // Null until makeStoreContent() has made the field, in which case there is nothing to fill.
    if (!storeField_) {
        return;
    }
    // Offers the stores the user has a right to, after a placeholder with id 0. The ids 1 and 2
    // are the ones that the field's check and checkForSubmission() accept.
    QList<Item> stores{{0, QStringLiteral("Select a Store")}};
    if (rights_.storeNV) {
        stores.append({1, QStringLiteral("Northvale")});
    }
    if (rights_.storeKLO) {
        stores.append({2, QStringLiteral("Kelloway")});
    }
    fillIdDropDown(qobject_cast<QComboBox*>(storeField_->editor()), stores, current.stellmarkStoreId);
    // Without a store the details are removed, so nothing of an earlier choice stays on the page.
    if (current.stellmarkStoreId <= 0) {
        storeDetails_->clear();
        return;
    }
    // Read-only: made again whenever what they show changes.
    const QString company = current.customerInfo ? current.customerInfo->companyName : QStringLiteral("N/A");
    const QString address =
        current.addressAndContactInfoList.isEmpty() ? QString() : storeAddress(current.addressAndContactInfoList.first());
    QString contact;
    if (!current.contactPersonsList.isEmpty()) {
        contact = current.contactPersonsList.first().emailAddress + QChar(0x1F) +
                  current.contactPersonsList.first().mobileNumber;
    }
    // Joins what the details show into one key. The control characters act as separators, so "ab"
    // next to "c" differs from "a" next to "bc". The leading 0 or 1 tells a missing customer
    // record from one whose company name really is "N/A".
    const QString identity = QString::number(current.customerInfo.has_value()) + company + QChar(0x1E) + address +
                             QChar(0x1E) + QString::number(current.contactPersonsList.size()) + contact;
    storeDetails_->show(identity, [&] { return makeStoreDetails(current); });
}

// Shows the first address and the first contact person of the order, whatever the length of the
// lists. It draws on the same values as the key in renderStoreFields(), so something newly shown
// here belongs in that key too.
QWidget* StoreOrderAddNew::makeStoreDetails(const RukOrderModel& current) {
    auto* details = new QWidget;
    auto* column = new QVBoxLayout(details);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    const QString company = current.customerInfo ? current.customerInfo->companyName : QStringLiteral("N/A");
    column->addWidget(box(QStringLiteral("storeInformationField"), QStringLiteral("Store Information"),
                          glyphText(OrderGlyph::store, company, QStringLiteral("storeInformationValue"))));
    const QString address =
        current.addressAndContactInfoList.isEmpty() ? QString() : storeAddress(current.addressAndContactInfoList.first());
    column->addWidget(box(QStringLiteral("storeAddressField"), QStringLiteral("Address Information"),
                          glyphText(OrderGlyph::locationPin, address, QStringLiteral("storeAddressValue"))));
    // The contact box is left out entirely when the order has no contact person, while the address
    // box stays and is merely blank.
    if (!current.contactPersonsList.isEmpty()) {
        const RukOrderContactPersonInformation& person = current.contactPersonsList.first();
        auto* both = new QWidget;
        // Side by side while there is room, one under the other when narrow.
        auto* flow = new QBoxLayout(width() >= kWideWidth / 2 ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom,
                                    both);
        flow->setContentsMargins(0, 0, 0, 0);
        flow->setSpacing(16);
        flow->addWidget(glyphText(OrderGlyph::email, person.emailAddress, QStringLiteral("storeContactEmail")), 1);
        flow->addWidget(glyphText(OrderGlyph::phone, person.mobileNumber, QStringLiteral("storeContactPhone")), 1);
        column->addWidget(box(QStringLiteral("storeContactField"), QStringLiteral("Contact Information"), both));
    }
    return details;
}

// Creates the slots for client type, customer, address and contact, and the row with the save
// switch. The slots get their fields in renderCustomerFields().
QWidget* StoreOrderAddNew::makeCustomerContent() {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    clientType_ = new KeyedSlot(content);
    clientType_->setObjectName(QStringLiteral("clientTypeSlot"));
    column->addWidget(clientType_);

    // Groups the three information slots so they can be hidden together until a client type is
    // chosen.
    customerFields_ = new QWidget(content);
    auto* fields = new QVBoxLayout(customerFields_);
    fields->setContentsMargins(0, 0, 0, 0);
    fields->setSpacing(16);
    customer_ = new KeyedSlot(customerFields_);
    customer_->setObjectName(QStringLiteral("customerInfoSlot"));
    address_ = new KeyedSlot(customerFields_);
    address_->setObjectName(QStringLiteral("addressInfoSlot"));
    contact_ = new KeyedSlot(customerFields_);
    contact_->setObjectName(QStringLiteral("contactInfoSlot"));
    fields->addWidget(customer_);
    fields->addWidget(address_);
    fields->addWidget(contact_);
    column->addWidget(customerFields_);

    const AppColorScheme& colors = AppTheme::current().colors;
    saveClientRow_ = new QWidget(content);
    saveClientRow_->setObjectName(QStringLiteral("saveClientRow"));
    auto* row = new QHBoxLayout(saveClientRow_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(textLabel(QStringLiteral("Save as new client when order is created"),
                               QStringLiteral("saveClientTitle"), 15, 600, colors.onSurface));
    texts->addWidget(textLabel(QStringLiteral("The entered details will be saved to Manage Clients"),
                               QStringLiteral("saveClientSubtitle"), 13, 400, colors.onSurfaceVariant));
    row->addLayout(texts, 1);
    saveClient_ = new SettingsSwitch(QStringLiteral("saveClientSwitch"), saveClientRow_);
    // Writes the switch to the session, where submitOrder() later finds it as part of the order.
    connect(saveClient_, &SettingsSwitch::clicked, this,
            [this](bool on) { session().updateSaveClientOnOrderCreate(on); });
    row->addWidget(saveClient_, 0, Qt::AlignVCenter);
    column->addWidget(saveClientRow_);
    return content;
}

void StoreOrderAddNew::renderCustomerFields(const RukOrderModel& current) {
    // Null until makeCustomerContent() has run; the other customer widgets are made in the same
    // call.
    if (!clientType_) {
        return;
    }
    // The counter in the key is what forces a new drop-down: declining a client type change raises
    // it, and "clientType_0" becomes "clientType_1". Ordinary redraws keep the existing field.
    clientType_->show(QStringLiteral("clientType_") + QString::number(_clientTypeResetCount), [this] {
        QComboBox* combo = idDropDown(QStringLiteral("clientTypeField"), OrderGlyph::briefcase, kClientTypes);
        auto* field = new LabeledField(QStringLiteral("Client Type"), combo);
        field->setCheck([combo] { return idValue(combo) == 0 ? QStringLiteral("Select Client Type") : QString(); });
        connect(field, &LabeledField::edited, field, &LabeledField::validate);
        // Goes through a question first when there are details to lose, so the list may for a
        // moment show a type the session does not hold yet.
        connect(combo, &QComboBox::activated, this, [this, combo] { spawn(_handleOrderTypeChange(idValue(combo))); });
        return field;
    });
    // The session changes the client type too (a new customer type clears it).
    fillIdDropDown(qobject_cast<QComboBox*>(static_cast<LabeledField*>(clientType_->current())->editor()), kClientTypes,
                   current.orderTypeId);

    // The information slots appear once a client type above 0 is set. While hidden they are not
    // updated, and validateForm() skips them as well.
    customerFields_->setVisible(current.orderTypeId > 0);
    if (current.orderTypeId > 0) {
        const std::optional<RukOrderCustomerInformation>& customer = current.customerInfo;
        const RukOrderCustomerInformation named = customer.value_or(RukOrderCustomerInformation::empty());
        // The key is built from the customer's names, so a renamed or newly picked customer gets a
        // new field.
        customer_->show(QStringLiteral("ci_") + named.companyName + QLatin1Char('_') + named.firstName +
                            QLatin1Char('_') + named.lastName,
                        [&] {
                            // A partly filled customer yields an empty summary, so the field shows
                            // its add button until the required names are there.
                            const bool complete = customer && isComplete(*customer);
                            return customerField(
                                QStringLiteral("customerInfoField"), QStringLiteral("Customer Information"),
                                QStringLiteral("Search or Add Customer"), complete ? customerSummary(*customer) : QString(),
                                customer && customer->isCompany == 1 ? OrderGlyph::business : OrderGlyph::person,
                                [this] {
                                    // Asks the session again instead of using the captured
                                    // customer, because validation can run long after this field
                                    // was made. The address and contact checks do the same.
                                    const std::optional<RukOrderModel> now = order();
                                    if (!now || !now->customerInfo) {
                                        return QStringLiteral("Customer Information is required");
                                    }
                                    return isComplete(*now->customerInfo) ? QString()
                                                                          : QStringLiteral("Customer information is required");
                                },
                                [this]() { return ClientPickerSheet::show(this); });
                        });
        const QList<RukOrderCustomerAddresscontactInformation>& addresses = current.addressAndContactInfoList;
        // Without an address the key is "ai_0_" and the field shows its add button. Adding the
        // first one changes the count to 1, so a summary tile takes the button's place.
        address_->show(QStringLiteral("ai_") + QString::number(addresses.size()) + QLatin1Char('_') +
                           (addresses.isEmpty() ? QString() : addresses.first().address1),
                       [&] {
                           return customerField(
                               QStringLiteral("addressInfoField"), QStringLiteral("Address Information"),
                               QStringLiteral("Add Address Information"),
                               addresses.isEmpty() ? QString() : customerAddress(addresses.first()),
                               OrderGlyph::locationPin,
                               [this] {
                                   const std::optional<RukOrderModel> now = order();
                                   return now && !now->addressAndContactInfoList.isEmpty()
                                              ? QString()
                                              : QStringLiteral("Address Information is required");
                               },
                               [this]() { return OrderInfoForms::showAddressInfo(this); });
                       });
        const QList<RukOrderContactPersonInformation>& contacts = current.contactPersonsList;
        // Works like the address key, using the number of contacts and the first one's email.
        contact_->show(QStringLiteral("co_") + QString::number(contacts.size()) + QLatin1Char('_') +
                           (contacts.isEmpty() ? QString() : contacts.first().emailAddress),
                       [&] {
                           // An empty summary selects the add button in customerField(). Otherwise
                           // the first contact reads as first name, last name, a dash and the
                           // email.
                           const QString summary =
                               contacts.isEmpty() ? QString()
                                                  : contacts.first().firstName + QLatin1Char(' ') +
                                                        contacts.first().lastName + QStringLiteral(" — ") +
                                                        contacts.first().emailAddress;
                           return customerField(
                               QStringLiteral("contactInfoField"), QStringLiteral("Contact Information"),
                               QStringLiteral("Add Contact Information"), summary, OrderGlyph::phone,
                               [this] {
                                   const std::optional<RukOrderModel> now = order();
                                   return now && !now->contactPersonsList.isEmpty()
                                              ? QString()
                                              : QStringLiteral("Contact Information is required");
                               },
                               [this]() { return OrderInfoForms::showContactInfo(this); });
                       });
    }

    // A company name or a first name is enough here; a last name alone does not count.
    const bool named = current.customerInfo &&
                       (!current.customerInfo->companyName.isEmpty() || !current.customerInfo->firstName.isEmpty());
    // Offered for a named customer typed in by hand. A picked client already exists, so there is
    // nothing new to save.
    saveClientRow_->setVisible(named && !hasPickedClient(current));
    // Keeps the update below from sending signals, so a redraw is not taken for the user's own
    // choice.
    const QSignalBlocker blocker(saveClient_);
    saveClient_->setChecked(current.saveClientOnOrderCreate.value_or(false));
}

// Builds one field in two shapes: an add button when the summary is empty, else a tile with the
// summary and an edit glyph. Both open the same sheet. The check gives the error text, or an empty
// string when the field is fine.
LabeledField* StoreOrderAddNew::customerField(const QString& name, const QString& label, const QString& addText,
                                              const QString& summary, OrderGlyph glyph,
                                              std::function<QString()> check, std::function<QCoro::Task<>()> open) {
    const AppColorScheme& colors = AppTheme::current().colors;
    // The action is bound once the field exists; the button or tile is made before it.
    auto target = std::make_shared<QPointer<LabeledField>>();
    // Copied into the button or tile. The weak pointer inside the shared holder is set once the
    // field exists, and a press after the field has gone does nothing.
    const auto openSheet = [this, target, open = std::move(open)] {
        if (*target) {
            spawn(openFieldSheet(*target, open));
        }
    };
    QWidget* child = nullptr;
    QPushButton* add = nullptr;
    if (summary.isEmpty()) {
        add = _buildAddButton(addText, name + QStringLiteral("Add"));
        connect(add, &QPushButton::clicked, this, openSheet);
        child = add;
    } else {
        auto* tile = new TapTile(openSheet);
        tile->setObjectName(name + QStringLiteral("Summary"));
        tile->setCursor(Qt::PointingHandCursor);
        // Lets the tile take the keyboard focus, which it needs to be reached without a mouse.
        tile->setFocusPolicy(Qt::StrongFocus);
        auto* row = new QHBoxLayout(tile);
        row->setContentsMargins(4, 4, 4, 4);
        row->setSpacing(10);
        row->addWidget(glyphLabel(glyph, colors.primary, tile));
        auto* text = textLabel(summary, name + QStringLiteral("Text"), 15, 600, colors.onSurface, tile);
        text->setWordWrap(true);
        row->addWidget(text, 1);
        row->addWidget(glyphLabel(OrderGlyph::edit, colors.onSurfaceVariant, tile));
        child = tile;
    }
    // The outer label is empty because the box draws the label on its own frame.
    auto* field = new LabeledField(QString(), box(name, label, child));
    *target = field;
    // Wraps the caller's check so that validation also recolours the add button, turning it back
    // once the check passes. With a summary there is no button, add is null and the message is
    // simply passed on.
    field->setCheck([check = std::move(check), add] {
        const QString message = check();
        if (add) {
            // The add button turns to the error colour while its field fails.
            const AppColorScheme& c = AppTheme::current().colors;
            const QColor color = message.isEmpty() ? c.primary : c.error;
            add->setIcon(orderGlyphIcon(OrderGlyph::plus, kIconSize, color));
            add->setStyleSheet(QStringLiteral("QPushButton { background: transparent; color: %1; border: 1px solid %1;"
                                              " border-radius: 10px; padding: 0 20px; }")
                                   .arg(color.name()));
        }
        return message;
    });
    return field;
}

QPushButton* StoreOrderAddNew::_buildAddButton(const QString& text, const QString& name) {
    auto* button = order_form::outlinedButton(text, OrderGlyph::plus, name, nullptr);
    button->setMinimumHeight(44);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return button;
}

// The callable is taken by value, so it lives in this coroutine's frame for as long as the sheet
// is open.
QCoro::Task<> StoreOrderAddNew::openFieldSheet(LabeledField* field, std::function<QCoro::Task<>()> open) {
    // Entering data changes the session, which can rebuild the slot and destroy this field while
    // the sheet is open. The new field then starts without an error.
    QPointer<LabeledField> guard(field);
    co_await open();
    // Having opened the sheet counts as touching the field.
    if (guard) {
        // Still having the old field means the slot was not rebuilt. Closing a sheet without
        // entering anything therefore brings up the message for a required field.
        guard->markEdited();
        guard->validate();
    }
}

// Applies a new client type, asking first if customer details would be lost. The drop-down already
// shows the new entry at this point, while the session still has the old one.
QCoro::Task<> StoreOrderAddNew::_handleOrderTypeChange(qint64 chosenId) {
    QPointer<StoreOrderAddNew> self(this);
    const std::optional<RukOrderModel> current = order();
    if (!current) {
        co_return;
    }
    // With nothing entered there is nothing to lose, so the change goes through without a
    // question.
    if (_hasCustomerData(*current)) {
        RootWindow* root = RootWindow::of(this);
        if (!root) {
            co_return;
        }
        DialogOptions dialog;
        dialog.title = QStringLiteral("Change Client Type?");
        dialog.message = QStringLiteral("Changing the client type will remove all entered customer, address, and "
                                        "contact information. Continue?");
        dialog.actions = {{QStringLiteral("Cancel"), [] { return std::optional<QVariant>(false); }},
                          {QStringLiteral("Continue"), [] { return std::optional<QVariant>(true); }, {}, {}, true}};
        const std::optional<QVariant> answer = co_await root->dialogs().showDialog(std::move(dialog));
        if (!self) {
            co_return;
        }
        if (!answer || !answer->toBool()) {
            // Declined: the drop-down has to go back to the session's value. Raising the counter
            // gives the slot a new key, and the redraw makes a fresh list set to the order's type.
            ++self->_clientTypeResetCount;
            self->refresh();
            co_return;
        }
    }
    self->session().updateOrderType(chosenId);
}

// Any one of the three names counts, a last name alone included, as does a single address or
// contact.
bool StoreOrderAddNew::_hasCustomerData(const RukOrderModel& order) {
    const bool named = order.customerInfo && (!order.customerInfo->companyName.isEmpty() ||
                                              !order.customerInfo->firstName.isEmpty() ||
                                              !order.customerInfo->lastName.isEmpty());
    return named || !order.addressAndContactInfoList.isEmpty() || !order.contactPersonsList.isEmpty();
}

// Validates the fields currently in use and shows their errors. Both the product search and the
// submission depend on its result.
bool StoreOrderAddNew::validateForm() {
    QList<LabeledField*> fields;
    // The customer slots are null when that form does not exist, for instance while the store form
    // is shown, so each is tested before use.
    for (KeyedSlot* slot : {shipVia_, clientType_.data(), customer_.data(), address_.data(), contact_.data()}) {
        // Asks about visibility relative to the page, so a slot inside the hidden customer group
        // is skipped even though it is not hidden itself.
        if (slot && slot->isVisibleTo(this)) {
            // A slot that is empty or holds a widget of another kind has nothing to validate.
            if (auto* field = qobject_cast<LabeledField*>(slot->current())) {
                fields << field;
            }
        }
    }
    if (storeField_ && storeField_->isVisibleTo(this)) {
        fields << storeField_.data();
    }
    bool valid = true;
    for (LabeledField* field : fields) {
        // validate() stands first in the condition so that it still runs after a failure; the
        // other way round, fields after the first bad one would show no error.
        valid = field->validate() && valid;
    }
    if (!valid) {
        revealFirstFault(this);
    }
    return valid;
}

// The page is left just with a valid form, so the search does not start from an order with details
// missing.
void StoreOrderAddNew::openProductSearch() {
    if (!validateForm()) {
        return;
    }
    spawn(selectedAppDrawerMenu().moveToWidget(productSearchPage(PageKinds::StoreOrderAddNew)));
}

// Leaves the session as it is, unlike a completed submission, which invalidates it.
void StoreOrderAddNew::goBack() {
    spawn(selectedAppDrawerMenu().moveToWidget(PageDescriptor(PageKinds::StoreOrderMain)));
}

// Reports the problems it finds instead of stopping at the first one, and returns the cart split
// when there are none. It runs before the question and again after "Confirm", so it works on the
// order passed in.
std::optional<CartSplit> StoreOrderAddNew::checkForSubmission(const RukOrderModel& current) {
    const CCNotifiers notices(this);
    bool failed = false;
    const auto fail = [&](const QString& message) {
        notices.showErrorMessage(message);
        failed = true;
    };
    if (current.customerTypeId == 0) {
        fail(QStringLiteral("Please select Customer Type"));
    }
    // Customer type 1 is a store order and needs store 1 or 2; type 2 below is a customer order
    // and needs order type 1 or 2.
    if (current.customerTypeId == 1 && current.stellmarkStoreId != 1 && current.stellmarkStoreId != 2) {
        fail(QStringLiteral("Stellmark Store not selected"));
    }
    if (current.customerTypeId == 2 && current.orderTypeId != 1 && current.orderTypeId != 2) {
        fail(QStringLiteral("Customer Type not selected"));
    }
    // Rights may have been taken away since the order was started.
    if (current.customerTypeId != 0 &&
        !OrderRights::current().mayOrder(current.customerTypeId, current.stellmarkStoreId)) {
        fail(QStringLiteral("You don't have permission to create this order."));
    }
    if (current.products.isEmpty()) {
        fail(QStringLiteral("Product Cart cannot be empty."));
    }
    // Divides the cart by ship date into what can go now and what has to stay.
    CartSplit split = splitCartForSubmission(current.products, current.shipDate);
    // Covers a cart with products in it of which none can ship on the chosen date.
    if (split.toSubmit.isEmpty()) {
        fail(QStringLiteral("No items are available for the selected ship date."));
    }
    // Run before the test and kept in a variable, so the fields show their errors even when a
    // check above has already failed.
    const bool valid = validateForm();
    if (failed || !valid) {
        return std::nullopt;
    }
    return split;
}

QCoro::Task<> StoreOrderAddNew::submitOrder() {
    // One submission at a time: presses while a save runs, or made before its failure showed, are ignored.
    if (!submitting_.tryBegin()) {
        co_return;
    }
    // With no order loaded an empty one is checked in its place, so the same messages apply.
    std::optional<CartSplit> split = checkForSubmission(order().value_or(RukOrderModel::empty()));
    QPointer<StoreOrderAddNew> self(this);
    QPointer<RootWindow> root = RootWindow::of(this);
    if (!split || !root) {
        // Nothing has started yet and the cleanup object below does not exist, so the guard has to
        // be released by hand.
        submitting_.cancel();
        co_return;
    }
    // Whatever way the sequence ends (an exception too), the page takes presses again and the
    // overlay goes; after a failure the guard opens once the failure shows.
    bool saveFailed = false;
    // A shared_ptr runs its deleter even for a null pointer, which makes this a cleanup step for
    // each way out of the coroutine. It refers to saveFailed, which is declared earlier and
    // therefore destroyed later.
    const std::shared_ptr<void> done(nullptr, [self, root, &saveFailed](void*) {
        if (self && !saveFailed) {
            self->submitting_.cancel();
        }
        if (root) {
            root->loading().dismiss();
        }
    });
    // A reply may change the order while the question is open: what is saved is the order as it stands
    // at "Confirm", and a changed split is asked about once more.
    RukOrderModel submitted;
    // Repeats until the split the user agreed to matches the one computed after the answer.
    for (;;) {
        const bool confirmed = co_await root->dialogs().confirm(
            QStringLiteral("Submit Order"),
            split->toKeep.isEmpty()
                ? QStringLiteral("Do you want to submit this order?")
                : QStringLiteral("Some items are not available for the selected ship date and "
                                 "will remain in your cart. Submit available items now?"));
        // Page and window may both have gone while the question was open. Declining ends here too,
        // and the cleanup object releases the guard.
        if (!self || !root || !confirmed) {
            co_return;
        }
        const RukOrderModel current = self->order().value_or(RukOrderModel::empty());
        // Rights, availability and fields are checked again, since the first result may be out of
        // date by now.
        std::optional<CartSplit> now = self->checkForSubmission(current);
        if (!now) {
            co_return;
        }
        // Suppose A and B could both ship when the question was asked, and B became unavailable
        // while it was open. The new split submits A and keeps B, so it differs, and the loop asks
        // again with the text about remaining items.
        if (now->toSubmit == split->toSubmit && now->toKeep == split->toKeep) {
            // The saved order carries just the products that can ship; the others are passed to
            // the save separately.
            submitted = current.copyWith({.products = now->toSubmit, .orderStatus = 1});
            break;
        }
        split = std::move(now);
    }
    root->loading().show(QStringLiteral("Saving..."));
    // self was checked after the last await and nothing has suspended since, so it can be used
    // here without another test.
    const ApiResult reply = co_await self->session().saveOrderPartial(submitted, split->toKeep);
    // The client is saved after the order went through, and just when the switch was on and no
    // existing client was picked. A failed order thus leaves no new client behind.
    if (reply.bresp.status == 1 && submitted.saveClientOnOrderCreate.value_or(false) && !hasPickedClient(submitted)) {
        ManageClientsFacade clients(std::make_shared<ManageClientsService>());
        co_await clients.saveClientFromOrder(submitted);
    }
    // Without a window there is no overlay to remove and nowhere to show a notice.
    if (!root) {
        co_return;
    }
    // The overlay goes before the notices appear. The cleanup object dismisses it once more at the
    // end, which also covers the exits that do not reach this line.
    root->loading().dismiss();
    if (reply.bresp.status != 1) {
        // Owns the message and a weak window pointer, because the guard may call it after this
        // coroutine has finished.
        const auto show = [root, message = reply.bresp.message] {
            CCNotifiers(root).showErrorMessage(message);
        };
        if (self) {
            // Tells the cleanup object to leave the guard alone: failed() now decides when presses
            // are accepted again. If the page has gone there is no guard to hold, and the message
            // is shown directly.
            saveFailed = true;
            self->submitting_.failed(show);
        } else {
            show();
        }
        co_return;
    }
    // The whole cart was submitted, so the page is left for the main page.
    if (split->toKeep.isEmpty()) {
        spawn(selectedAppDrawerMenu().moveToWidget(PageDescriptor(PageKinds::StoreOrderMain)));
        // Drops the submitted order, so the next order does not start from its contents.
        ProviderContainer::instance().invalidate(rukOrderSessionProvider);
        // The page makes way for the main page; the notice shows over that.
        CCNotifiers(root).showSuccessMessage(QStringLiteral("Order successfully placed"));
        co_return;
    }
    // Part of the cart is left over, so the page stays open. With two products kept the notice
    // reads "Order placed. 2 item(s) remain in your cart."
    if (self) {
        CCNotifiers(root).showSuccessMessage(QStringLiteral("Order placed. ") +
                                             QString::number(split->toKeep.size()) +
                                             QStringLiteral(" item(s) remain in your cart."));
    }
}

// Ties the page kind to this widget. It has to run before something navigates to that kind; the
// factory makes a new page per call and ignores the descriptor.
void registerStoreOrderAddNewPage() {
    PageKinds::registerFactory(PageKinds::StoreOrderAddNew,
                               [](const PageDescriptor&) { return std::make_unique<StoreOrderAddNew>(); });
}

} // namespace qv
