/*
 * Builds the page descriptors of two fulfillment tabs, pairing each screen's kKind with a factory
 * that makes a new, parentless screen per call.
 */
#include "features/order_fulfillment/presentation/of_screens.h"

namespace qv {

PageDescriptor OFMyTasksScreen::descriptor() {
    return PageDescriptor(kKind, {}, [](const PageDescriptor&) { return std::make_unique<OFMyTasksScreen>(); });
}

PageDescriptor OFOrderListScreen::descriptor() {
    return PageDescriptor(kKind, {}, [](const PageDescriptor&) { return std::make_unique<OFOrderListScreen>(); });
}

} // namespace qv
