/*
 * Sets up the concrete order pages and registers them with the shell. Each list page only chooses
 * its provider, subtitle, placeholder status and create-order steps; listParts() bundles these
 * with a cart button, and the base classes do the loading and drawing. The returns and
 * cancellations pages share a static layout that reads no provider. registerStoreOrderPages() has
 * to run before the shell can build any of these pages from its page kind.
 */
#include "features/store_orders/presentation/order_list_screens.h"

#include "core/async/spawn.h"
#include "features/home/pages/page_kinds.h"
#include "features/store_orders/presentation/create_order_bar.h"
#include "features/store_orders/presentation/store_order_main.h"
#include "features/store_orders/presentation/store_order_page_frame.h"
#include "features/store_orders/widgets/bottom_nav_bar_store_orders.h"
#include "features/store_orders/widgets/cart_icon_action.h"
#include "widgets/elements/plain_label.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/app_theme.h"

#include <QFrame>
#include <QScrollArea>
#include <QVBoxLayout>

namespace qv {

namespace {

// Statuses given to placeholder orders only; they do not filter what a list loads. The shipped
// list uses kSubmitted as well.
constexpr qint64 kSubmitted = 2;
constexpr qint64 kCompleted = 5;

// The screen's bar when the user may create there.
CreateOrderBar* barIf(bool allowed, CreateOrderBar::Steps steps) {
    // Null is a valid result: OrderListPage then adds no bar and puts its view switch in a row of
    // its own.
    return allowed ? new CreateOrderBar(steps) : nullptr;
}

// The cart button and the bar are created without a parent and handed over as raw pointers, so
// each call's result must go to exactly one page.
OrderListPageParts listParts(const QString& subtitle, QList<RukOrderModel> skeleton, CreateOrderBar* bar) {
    return OrderListPageParts{subtitle, std::move(skeleton), new SessionCartButton, bar};
}

} // namespace

// The ids run from -1 to -5, so the placeholders stay distinct as rows. Without `dated`, the dates
// stay as RukOrderModel::empty() leaves them.
QList<RukOrderModel> skeletonOrders(qint64 status, bool dated) {
    QList<RukOrderModel> orders;
    for (int i = 0; i < 5; ++i) {
        RukOrderModel order = RukOrderModel::empty();
        order.referenceNumber = QStringLiteral("SO-0000000");
        order.orderStatus = status;
        order.id = -1 - i; // distinct, and never a real order's
        if (dated) {
            order.shipDate = DateTime::now();
            order.createdDate = DateTime::now();
        }
        orders << order;
    }
    return orders;
}

// The bar here depends on mayCreateCustomerOrders(), unlike the other list pages, which ask
// mayCreateFromListScreens(). Its placeholders are dated, the only ones that are.
StoreOrderManage::StoreOrderManage(QWidget* parent)
    : OrderListScreen(rukOrderManageListProvider,
                      listParts(QStringLiteral("Admin | Manage Orders"), skeletonOrders(kSubmitted, true),
                                barIf(CreateOrderBar::mayCreateCustomerOrders(), CreateOrderBar::manageSteps())),
                      parent) {
    // Replaces the "orderListPage" name set by the base constructor, so a lookup by that name does
    // not find this page. The other list pages do the same.
    setObjectName(QStringLiteral("storeOrderManage"));
}

StoreOrderPending::StoreOrderPending(QWidget* parent)
    : OrderListScreen(rukOrderPendingListProvider,
                      listParts(QStringLiteral("My Order List | In-Process"), skeletonOrders(kSubmitted),
                                barIf(CreateOrderBar::mayCreateFromListScreens(), CreateOrderBar::inProcessSteps())),
                      parent) {
    setObjectName(QStringLiteral("storeOrderPending"));
}

// Differs from the in-process page in its provider, subtitle and placeholder status, yet offers
// the same create steps.
StoreOrderProcessed::StoreOrderProcessed(QWidget* parent)
    : OrderListScreen(rukOrderCompletedListProvider,
                      listParts(QStringLiteral("My Order List | Completed Orders"), skeletonOrders(kCompleted),
                                barIf(CreateOrderBar::mayCreateFromListScreens(), CreateOrderBar::inProcessSteps())),
                      parent) {
    setObjectName(QStringLiteral("storeOrderProcessed"));
}

// Has create steps of its own, shippedSteps(), while its placeholders carry the same status as
// those of the in-process page.
StoreOrderShipped::StoreOrderShipped(QWidget* parent)
    : OrderListScreen(rukOrderShippedListProvider,
                      listParts(QStringLiteral("My Order List | Shipped"), skeletonOrders(kSubmitted),
                                barIf(CreateOrderBar::mayCreateFromListScreens(), CreateOrderBar::shippedSteps())),
                      parent) {
    setObjectName(QStringLiteral("storeOrderShipped"));
}

// Builds the whole page once from its arguments and has nothing to refresh later. `cancellations`
// only selects the steps of the create bar; the visible texts come from `subtitle` and `heading`.
StoreOrderNoOrdersPage::StoreOrderNoOrdersPage(const QString& subtitle, const QString& heading, bool cancellations,
                                               QWidget* parent)
    : QWidget(parent)
    , bar_(new BottomNavBarStoreOrders) {
    const AppColorScheme& c = AppTheme::current().colors;
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The permission is read once, while the page is built. When it is refused, createBar_ stays
    // null and the heading moves up.
    if (CreateOrderBar::mayCreateFromListScreens()) {
        createBar_ = new CreateOrderBar(cancellations ? CreateOrderBar::cancellationsSteps()
                                                      : CreateOrderBar::inProcessSteps());
        column->addWidget(createBar_);
    }
    column->addSpacing(10);
    auto* title = new PlainLabel(heading);
    title->setObjectName(QStringLiteral("noOrdersHeading"));
    title->setFont(AppFonts::font(Typeface::barlowCondensed, 20, 700));
    title->setPadding({16, 0, 16, 6});
    column->addWidget(title);
    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(QStringLiteral("color: %1;").arg(c.outlineVariant.name()));
    column->addWidget(divider);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("noOrdersScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the inner widget follow the viewport's width, so the centred text stays in the middle
    // when the page is resized.
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scroll->viewport()->setAutoFillBackground(false);
    auto* inner = new QWidget;
    inner->setAutoFillBackground(false);
    auto* innerColumn = new QVBoxLayout(inner);
    innerColumn->setContentsMargins(16, 24, 16, 24);
    auto* none = new PlainLabel(QStringLiteral("No Items Found"));
    none->setObjectName(QStringLiteral("noItemsFound"));
    none->setFont(AppFonts::font(Typeface::nunitoSans, 20));
    none->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    innerColumn->addWidget(none);
    // Takes up the spare height, which keeps the text at the top instead of spreading it over the
    // area.
    innerColumn->addStretch(1);
    scroll->setWidget(inner);
    column->addWidget(scroll, 1);
    buildStoreOrderPage(this, StoreOrderPageParts{subtitle, new SessionCartButton(14), body, bar_});
}

// Passes false for `cancellations`, so this page offers the in-process steps; only the
// cancellations page gets cancellationsSteps().
StoreOrderReturns::StoreOrderReturns(QWidget* parent)
    : StoreOrderNoOrdersPage(QStringLiteral("My Order List | Returns"), QStringLiteral("My Returned Orders"), false,
                             parent) {
    setObjectName(QStringLiteral("storeOrderReturns"));
}

StoreOrderCancellations::StoreOrderCancellations(QWidget* parent)
    : StoreOrderNoOrdersPage(QStringLiteral("My Order List | Cancellation"), QStringLiteral("My Cancelled Orders"),
                             true, parent) {
    setObjectName(QStringLiteral("storeOrderCancellations"));
}

void registerStoreOrderPages() {
    // Adapts a maker without arguments to the factory signature, for pages that need nothing from
    // the descriptor. The written return type is needed: each maker returns a unique_ptr to its
    // own class, which is converted to unique_ptr<QWidget> here.
    const auto plain = [](auto make) {
        return [make](const PageDescriptor&) -> std::unique_ptr<QWidget> { return make(); };
    };
    // Every call of a factory makes a new page, owned by the caller through the unique_ptr. The
    // product pages do read their descriptor, so registerProductPages() registers them separately.
    PageKinds::registerFactory(PageKinds::StoreOrderMain, plain([] { return std::make_unique<StoreOrderMain>(); }));
    PageKinds::registerFactory(PageKinds::StoreOrderManage, plain([] { return std::make_unique<StoreOrderManage>(); }));
    PageKinds::registerFactory(PageKinds::StoreOrderPending, plain([] { return std::make_unique<StoreOrderPending>(); }));
    PageKinds::registerFactory(PageKinds::StoreOrderProcessed,
                               plain([] { return std::make_unique<StoreOrderProcessed>(); }));
    PageKinds::registerFactory(PageKinds::StoreOrderShipped, plain([] { return std::make_unique<StoreOrderShipped>(); }));
    PageKinds::registerFactory(PageKinds::StoreOrderReturns, plain([] { return std::make_unique<StoreOrderReturns>(); }));
    PageKinds::registerFactory(PageKinds::StoreOrderCancellations,
                               plain([] { return std::make_unique<StoreOrderCancellations>(); }));
}

} // namespace qv
