/*
 * Prepares the order held in the session and opens the new-order page from one button. A screen
 * passes its Steps to the constructor, and press() reads them to decide what to change in a copy
 * of the session's order before handing it back and navigating. The button's label follows the
 * session through the watch, so it tells whether a press starts an order or resumes one.
 */
#include "features/store_orders/presentation/create_order_bar.h"

#include "core/async/spawn.h"
#include "core/state/provider_container.h"
#include "core/time/sleep_for.h"
#include "core/utils/ccommon.h"
#include "features/home/navigation/selected_app_drawer_menu.h"
#include "features/home/pages/page_kinds.h"
#include "widgets/navigation/root_window.h"
#include "widgets/notices/loading_overlay_service.h"
#include "widgets/notices/snack_bar_view.h"
#include "widgets/theme/app_theme.h"
#include "widgets/theme/color_hsl.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <chrono>

namespace qv {

namespace {

const QString kCategory = QStringLiteral("ORM");

bool hasCreateRight(const QString& code) {
    return CCommon::getUserProfileMenuAccessByMenuCode(code, kCategory).canCreate();
}

// Used for all orders except those of customer type 2 on a bar with inventoriesByType set.
const QStringList kAllInventories{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")};

} // namespace

// The braces fill Steps by position: preselectStore, inventoriesByType, reloadStore,
// waitBeforeOpening. Reordering the fields changes what each screen does; empty braces leave all
// four off.
CreateOrderBar::Steps CreateOrderBar::manageSteps() { return {}; }
CreateOrderBar::Steps CreateOrderBar::inProcessSteps() { return {true, true, true, true}; }
CreateOrderBar::Steps CreateOrderBar::shippedSteps() { return {}; }
CreateOrderBar::Steps CreateOrderBar::cancellationsSteps() { return {true, true, false, false}; }

bool CreateOrderBar::mayCreateFromListScreens() { return hasCreateRight(QStringLiteral("ORM_ORDER_MANAGE_PAGE")); }
bool CreateOrderBar::mayCreateCustomerOrders() { return hasCreateRight(RukOrderSession::kRightCustomer); }

CreateOrderBar::CreateOrderBar(Steps steps, QWidget* parent)
    : QFrame(parent)
    , steps_(steps)
    , session_(ProviderContainer::instance(), rukOrderSessionProvider, this, [this] { follow(); })
    , button_(new QPushButton(this)) {
    setObjectName(QStringLiteral("createOrderBar"));
    SnackBarView::markBottomBar(this);
    const AppColorScheme& c = AppTheme::current().colors;
    setStyleSheet(QStringLiteral("#createOrderBar { background: %1; }").arg(mix(c.primary, Qt::white, 0.5).name()));
    button_->setObjectName(QStringLiteral("createOrderButton"));
    button_->setCursor(Qt::PointingHandCursor);
    // As high as its label and padding make it, not the default button's height: the strip stays low,
    // so the lists under it show more rows.
    button_->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border-radius: 18px;"
                                          " min-height: 0; padding: 8px 18px; font-weight: 700; }")
                               .arg(c.primary.name(), c.onPrimary.name()));
    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(16, 6, 16, 6);
    line->addWidget(button_);
    // The stretch keeps the button at the left and pushes whatever addTrailing() appends later to
    // the right end.
    line->addStretch(1);
    connect(button_, &QPushButton::clicked, this, [this] { spawn(press()); });
    follow();
}

QString CreateOrderBar::labelFor(const AsyncValue<RukOrderModel>& session) {
    // An error counts as no order, the same test press() uses before it starts from an empty one.
    // An order with no products but orderTypeId 1 already reads "Continue My Order".
    if (session.hasError() || !session.hasValue()) {
        return QStringLiteral("Create New Order");
    }
    const RukOrderModel& order = session.value();
    return order.products.isEmpty() && order.orderTypeId == 0 ? QStringLiteral("Create New Order")
                                                              : QStringLiteral("Continue My Order");
}

void CreateOrderBar::addTrailing(QWidget* widget) {
    // The cast relies on the constructor having installed a QHBoxLayout; a different layout there
    // would break it.
    static_cast<QHBoxLayout*>(layout())->addWidget(widget);
}

void CreateOrderBar::follow() { button_->setText(labelFor(session_->state())); }

QCoro::Task<> CreateOrderBar::press() {
    if (RootWindow* root = RootWindow::of(this)) {
        root->loading().dismiss();
    }
    const Steps steps = steps_;
    const bool customer = mayCreateCustomerOrders();
    const bool nv = hasCreateRight(RukOrderSession::kRightStoreNV);
    const bool klo = hasCreateRight(RukOrderSession::kRightStoreKLO);
    RukOrderSession* session = session_.get();
    const AsyncValue<RukOrderModel>& state = session->state();
    // This is a copy, so the changes below reach the session only through updateSession().
    RukOrderModel order = !state.hasError() && state.hasValue() ? state.value() : RukOrderModel::empty();
    order.searchKey = QString();
    // A store is chosen only when exactly one store right is held: nv alone gives store 1, klo
    // alone gives store 2. With both or neither, the order keeps the store it had.
    if (steps.preselectStore && !customer && nv != klo) {
        order.customerTypeId = 1;
        order.stellmarkStoreId = nv ? 1 : 2;
    }
    order.selectedInventories =
        steps.inventoriesByType && order.customerTypeId == 2 ? QStringList{QStringLiteral("0")} : kAllInventories;
    spawn(session->updateSession(order));
    // Unlike the preselection, this also runs for a user with both store rights, using the store
    // id the order already carries.
    if (steps.reloadStore && !customer && (nv || klo)) {
        spawn(session->updateSelectedRUKStoreID(order.stellmarkStoreId));
    }
    if (steps.waitBeforeOpening) {
        // The bar can be destroyed during the wait, for instance when its screen closes. The page
        // is then not opened, though the session updates above have already been started.
        QPointer<CreateOrderBar> self(this);
        co_await sleepFor(std::chrono::milliseconds(kWaitMs));
        if (!self) {
            co_return;
        }
    }
    spawn(selectedAppDrawerMenu().moveToWidget(PageDescriptor(PageKinds::StoreOrderAddNew)));
}

} // namespace qv
