/*
 * Passes one changed order to the week summary, My Tasks and full order lists through the shared
 * provider container, and updateListItem then swaps the matching rows.
 */
#include "features/order_fulfillment/providers/fulfillment_list_rows.h"

#include "core/state/provider_container.h"
#include "features/order_fulfillment/providers/of_my_tasks.h"
#include "features/order_fulfillment/providers/of_order_list.h"
#include "features/order_fulfillment/providers/widget_p_week_summary_list.h"

namespace qv {

void showInFulfillmentLists(const RukOrderModel& order) {
    ProviderContainer& providers = ProviderContainer::instance();
    // Each list is read only after its own isAlive check; the others are skipped.
    if (providers.isAlive(widgetPWeekSummaryListProvider)) {
        providers.read(widgetPWeekSummaryListProvider).updateListItem(order);
    }
    if (providers.isAlive(ofMyTasksProvider)) {
        providers.read(ofMyTasksProvider).updateListItem(order);
    }
    if (providers.isAlive(ofOrderListProvider)) {
        providers.read(ofOrderListProvider).updateListItem(order);
    }
}

} // namespace qv
