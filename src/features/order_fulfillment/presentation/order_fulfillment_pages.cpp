#include "features/order_fulfillment/presentation/order_fulfillment_pages.h"

#include "features/home/pages/page_kinds.h"
#include "features/order_fulfillment/presentation/order_fulfillment.h"
#include "features/order_fulfillment/presentation/of_screens.h"

namespace qv {

void registerOrderFulfillmentPages() {
    PageKinds::registerFactory(PageKinds::OrderFulfillment,
                               [](const PageDescriptor&) { return std::make_unique<OrderFulfillment>(); });
    // The My Tasks and List tabs carry their own factories (OFMyTasksScreen::descriptor()); these let a
    // bare descriptor of their kind open them too.
    PageKinds::registerFactory(OFMyTasksScreen::kKind,
                               [](const PageDescriptor&) { return std::make_unique<OFMyTasksScreen>(); });
    PageKinds::registerFactory(OFOrderListScreen::kKind,
                               [](const PageDescriptor&) { return std::make_unique<OFOrderListScreen>(); });
}

} // namespace qv
