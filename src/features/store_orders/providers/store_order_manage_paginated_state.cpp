/*
 * Copies and serializes the manage list's state by leaning on the plain paginated state and
 * handling only the fields that differ.
 */
#include "features/store_orders/providers/store_order_manage_paginated_state.h"

namespace qv {

StoreOrderManagePaginatedState StoreOrderManagePaginatedState::loading() {
    return {};
}

StoreOrderManagePaginatedState StoreOrderManagePaginatedState::copyWith(const Changes& changes) const {
    StoreOrderManagePaginatedState copy = *this;
    // Only the base part is assigned, so searchKey and bresp keep this object's values. The error
    // falls back to the current one: after an error, a copy that changes just the page still holds
    // it. A totalCount in the changes is not passed on.
    static_cast<PaginatedState<RukOrderModel>&>(copy) =
        PaginatedState<RukOrderModel>::copyWith({.items = changes.items,
                                                 .isLoading = changes.isLoading,
                                                 .isLoadingMore = changes.isLoadingMore,
                                                 .hasMore = changes.hasMore,
                                                 .page = changes.page,
                                                 .error = changes.error ? changes.error : error,
                                                 .totalCount = std::nullopt});
    return copy;
}

ordered_json StoreOrderManagePaginatedState::toMap() const {
    ordered_json m = PaginatedState<RukOrderModel>::toMap();
    m.erase("totalCount");
    m["searchKey"] = searchKey.toStdString();
    m["bresp"] = bresp.toJson();
    return m;
}

QString StoreOrderManagePaginatedState::toJson() const {
    return json::writeCompactText(toMap());
}

} // namespace qv
