/*
 * Invalidates the pending and shipped list providers together and hands the drawer a function that
 * does the same. The app's container is looked up when that function runs, not when it is
 * registered.
 */
#include "features/store_orders/providers/store_order_lists.h"

#include "core/state/provider_container.h"
#include "features/home/navigation/selected_app_drawer_menu.h"
#include "features/store_orders/providers/ruk_order_pending_list.h"
#include "features/store_orders/providers/ruk_order_shipped_list.h"

namespace qv {

void invalidateInProcessAndShippedLists(ProviderContainer& container) {
    container.invalidate(rukOrderPendingListProvider);
    container.invalidate(rukOrderShippedListProvider);
}

void registerStoreOrderLists() {
    setStoreOrderListsInvalidator([] { invalidateInProcessAndShippedLists(ProviderContainer::instance()); });
}

} // namespace qv
