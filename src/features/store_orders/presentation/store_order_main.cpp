/*
 * Builds the ordering module's home page from a cart button, a scrolling grid of menu cards and a
 * tab bar. The constructor creates the three parts first, then passes them to the shared page
 * frame, which lays them out under the common bar.
 */
#include "features/store_orders/presentation/store_order_main.h"

#include "features/home/menu/app_drawer_menus.h"
#include "features/home/pages/page_kinds.h"
#include "features/home/presentation/home_page.h"
#include "features/home/presentation/module_card_grid.h"
#include "features/store_orders/presentation/store_order_page_frame.h"
#include "features/store_orders/widgets/bottom_nav_bar_store_orders.h"
#include "features/store_orders/widgets/cart_icon_action.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace qv {

namespace {

// Two fixed cards come first, and the drawer menu's store-ordering entries follow in the order the
// menu gives them.
QList<UserAppDrawerMenuModel> cardEntries() {
    QList<UserAppDrawerMenuModel> entries{
        UserAppDrawerMenuModel(QString(), MenuIcon{MenuGlyph::home}, QStringLiteral("Main Menu"), HomePage::descriptor()),
        UserAppDrawerMenuModel(QString(), MenuIcon{MenuGlyph::listCheck}, QStringLiteral("Create Order"),
                               PageDescriptor(PageKinds::StoreOrderAddNew)),
    };
    entries << AppDrawerMenus::getSubListStoreOrdering();
    return entries;
}

} // namespace

StoreOrderMain::StoreOrderMain(QWidget* parent)
    : QWidget(parent)
    , grid_(new ModuleCardGrid(cardEntries(),
                               ModuleCardGrid::Metrics{ModuleCardGrid::kInset, kCardHeight, kCardSpacing, kCardMaxWidth}))
    , cart_(new SessionCartButton)
    , bar_(new BottomNavBarStoreOrders) {
    setObjectName(QStringLiteral("storeOrderMain"));
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("storeOrderMainScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(grid_);
    scroll->viewport()->setAutoFillBackground(false);
    // This has to come after setWidget(), which turns the grid's background filling on. With grid
    // and viewport both unfilled, the surface colour of the frame's body shows through.
    grid_->setAutoFillBackground(false);
    // The parts were created without a parent; this call puts them into the page, which then owns
    // them.
    buildStoreOrderPage(this, StoreOrderPageParts{QStringLiteral("My Order List"), cart_, scroll, bar_});
}

} // namespace qv
