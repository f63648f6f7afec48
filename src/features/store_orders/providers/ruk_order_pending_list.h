#pragma once

#include "core/state/provider.h"
#include "features/store_orders/providers/ruk_order_list_notifier.h"

namespace qv {

// The in-process orders: submitted and assigned, ten a page.
class RukOrderPendingList : public RukOrderListNotifier<> {
public:
    static constexpr int kPageSize = 10;

    explicit RukOrderPendingList(std::shared_ptr<IRukStoresService> service = {})
        : RukOrderListNotifier(kPageSize, {1, 2}, std::move(service)) {}

    // Starts the first page on the next event-loop turn.
    void build() { startInitialLoad(); }
};

// Lives while a screen or the store-order tab bar watches it; a new one starts from the first page.
inline const Provider<RukOrderPendingList> rukOrderPendingListProvider{
    "rukOrderPendingListProvider",
    [](ProviderContainer&) {
        auto list = std::make_shared<RukOrderPendingList>();
        list->build();
        return list;
    },
    Lifetime::AutoDispose};

} // namespace qv
