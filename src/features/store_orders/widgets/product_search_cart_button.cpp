/*
 * Keeps the cart badge in step with the order session: the watch is given follow as its callback,
 * and follow turns the session's state into a count and passes on only a changed one.
 */
#include "features/store_orders/widgets/product_search_cart_button.h"

#include "core/async/spawn.h"
#include "core/state/provider_container.h"
#include "features/home/navigation/selected_app_drawer_menu.h"
#include "features/home/pages/page_kinds.h"
#include "features/store_orders/data/cart_availability_utils.h"

namespace qv {

QString availableCartCount(const AsyncValue<RukOrderModel>& session) {
    // An error counts as "0" even when the state still holds a value.
    if (session.hasError() || !session.hasValue()) {
        return QStringLiteral("0");
    }
    const RukOrderModel& order = session.value();
    return QString::number(availableProductCount(order.products, order.shipDate));
}

AvailableCartButton::AvailableCartButton(QWidget* parent)
    : CartIconAction(
          QStringLiteral("0"),
          [] { spawn(selectedAppDrawerMenu().moveToWidget(PageDescriptor(PageKinds::StoreOrderAddNew))); }, 11,
          parent)
    , session_(ProviderContainer::instance(), rukOrderSessionProvider, this, [this] { follow(); }) {
    // Sets the first count from the present state; until here the badge has the "0" given to the
    // base class.
    follow();
}

void AvailableCartButton::follow() {
    const QString count = availableCartCount(session_->state());
    if (count != this->count()) {
        setCount(count);
    }
}

} // namespace qv
