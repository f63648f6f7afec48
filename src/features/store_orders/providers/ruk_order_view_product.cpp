/*
 * Loads the item detail for the product view from the ids held in the order session and writes a
 * starting selection back into that session. The order is copied before the first wait, so the
 * request uses the product and customer type as they stood when the build began.
 */
#include "features/store_orders/providers/ruk_order_view_product.h"

#include "core/models/api_exception.h"
#include "core/time/sleep_for.h"
#include "features/store_orders/data/ruk_store_facade.h"
#include "features/store_orders/providers/order_session_access.h"
#include "features/store_orders/providers/ruk_order_session.h"

#include <QPointer>

namespace qv {

namespace {

RUKProductViewSession firstOptionSelection(const ProductScanOptionModel& option) {
    return RUKProductViewSession{.hasScanOption = true,
                                 .selectedScanOptionID = option.ID,
                                 .selectedScanOption = option,
                                 .enteredQuantity = 1.0};
}

} // namespace

RukOrderViewProduct::RukOrderViewProduct(ProviderContainer& container)
    : container_(container) {}

QCoro::Task<RUKOrderItemDetailModel> RukOrderViewProduct::build() {
    QPointer<RukOrderViewProduct> self(this);
    QPointer<RukOrderSession> session(liveOrderSession(container_));
    const std::optional<RukOrderModel> order = currentOrderSession(container_);
    if (!order) {
        throw ApiException(kNoSessionMessage);
    }
    co_await sleepFor(kSettleDelay);
    RukStoreFacade facade;
    const RUKOrderItemDetailModel detail =
        co_await facade.getRUKOrderItemDetail(order->selectedOrderProductID, order->selectedCustomerTypeID);
    // A detail without a list of scan options counts as one with an empty list and leaves the
    // session's selection untouched.
    const QList<ProductScanOptionModel> options =
        detail.scanOptionList.value_or(QList<ProductScanOptionModel>{});
    // Either object may have gone during the two waits. The preset is then skipped, but the detail
    // is still returned.
    if (self && session && !options.isEmpty()) {
        session->updateProductViewSession(firstOptionSelection(options.first()));
    }
    co_return detail;
}

} // namespace qv
