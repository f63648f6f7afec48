#pragma once

#include "core/state/provider.h"
#include "features/store_orders/providers/ruk_order_list_notifier.h"

namespace qv {

// The orders shown as shipped: those being processed (status 4), twenty a page.
class RukOrderShippedList : public RukOrderListNotifier<> {
public:
    static constexpr int kPageSize = 20;

    explicit RukOrderShippedList(std::shared_ptr<IRukStoresService> service = {})
        : RukOrderListNotifier(kPageSize, {4}, std::move(service)) {}

    // Starts the first page on the next event-loop turn.
    void build() { startInitialLoad(); }
};

// Lives while a screen or the store-order tab bar watches it; a new one starts from the first page.
inline const Provider<RukOrderShippedList> rukOrderShippedListProvider{
    "rukOrderShippedListProvider",
    [](ProviderContainer&) {
        auto list = std::make_shared<RukOrderShippedList>();
        list->build();
        return list;
    },
    Lifetime::AutoDispose};

} // namespace qv
