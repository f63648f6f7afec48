/*
 * Asks the container whether the session is alive before reading it, since the read itself could
 * build one; the value reader builds on that lookup and turns the error a failed build rethrows
 * into none.
 */
#include "features/store_orders/providers/order_session_access.h"

#include "core/state/provider_container.h"
#include "features/store_orders/providers/ruk_order_session.h"

namespace qv {

RukOrderSession* liveOrderSession(ProviderContainer& container) {
    if (!container.isAlive(rukOrderSessionProvider)) {
        return nullptr;
    }
    return &container.read(rukOrderSessionProvider);
}

std::optional<RukOrderModel> currentOrderSession(ProviderContainer& container) {
    RukOrderSession* session = liveOrderSession(container);
    if (!session) {
        return std::nullopt;
    }
    try {
        return session->session();
    } catch (...) { // a failed build is no session either
        return std::nullopt;
    }
}

} // namespace qv
