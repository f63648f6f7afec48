#pragma once

#include "core/state/provider.h"
#include "features/store_orders/providers/ruk_order_list_notifier.h"
#include "features/store_orders/providers/store_order_manage_paginated_state.h"

namespace qv {

// The admin's manage list: submitted and assigned orders, ten a page. A first page keeps the page,
// the more flag and any error until its reply arrives; an error once set stays.
class RukOrderManageList : public RukOrderListNotifier<StoreOrderManagePaginatedState> {
public:
    static constexpr int kPageSize = 10;

    explicit RukOrderManageList(std::shared_ptr<IRukStoresService> service = {})
        : RukOrderListNotifier(kPageSize, {1, 2}, std::move(service)) {}

    // Starts the first page on the next event-loop turn.
    void build() { startInitialLoad(); }

protected:
    StoreOrderManagePaginatedState initialState() const override {
        return list().copyWith({.items = QList<RukOrderModel>{}, .isLoading = true});
    }
};

// Lives while a screen watches it; a new one starts from the first page.
inline const Provider<RukOrderManageList> rukOrderManageListProvider{
    "rukOrderManageListProvider",
    [](ProviderContainer&) {
        auto list = std::make_shared<RukOrderManageList>();
        list->build();
        return list;
    },
    Lifetime::AutoDispose};

} // namespace qv
