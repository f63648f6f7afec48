#pragma once

#include "core/state/provider.h"
#include "features/store_orders/providers/ruk_order_list_notifier.h"

namespace qv {

// The orders shown as completed: those shipped (status 5), twenty a page. Its first load's filter holds
// the status filter, so the first request carries it first; further pages carry it after the paging keys.
class RukOrderCompletedList : public RukOrderListNotifier<> {
public:
    static constexpr int kPageSize = 20;

    explicit RukOrderCompletedList(std::shared_ptr<IRukStoresService> service = {})
        : RukOrderListNotifier(kPageSize, {5}, std::move(service)) {}

    // Starts the first page on the next event-loop turn.
    void build() { startInitialLoad(QStringLiteral(R"({"orderStatusFilter":[5]})")); }
};

// Lives while a screen or the store-order tab bar watches it; a new one starts from the first page.
inline const Provider<RukOrderCompletedList> rukOrderCompletedListProvider{
    "rukOrderCompletedListProvider",
    [](ProviderContainer&) {
        auto list = std::make_shared<RukOrderCompletedList>();
        list->build();
        return list;
    },
    Lifetime::AutoDispose};

} // namespace qv
