#include "features/order_fulfillment/presentation/order_fulfillment_pages.h"

#include "features/home/pages/page_kinds.h"
#include "features/order_fulfillment/presentation/order_fulfillment.h"

namespace qv {

void registerOrderFulfillmentPages() {
    PageKinds::registerFactory(PageKinds::OrderFulfillment,
                               [](const PageDescriptor&) { return std::make_unique<OrderFulfillment>(); });
}

} // namespace qv
