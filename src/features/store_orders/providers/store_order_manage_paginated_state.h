#pragma once

#include "core/models/base_result.h"
#include "core/paging/paginated_state.h"
#include "features/orders/model/ruk_order_model.h"

#include <QString>

namespace qv {

// The manage list's state. Unlike the plain state, an error once set stays through every copy that
// gives none; searchKey, bresp and totalCount are never changed by a copy.
struct StoreOrderManagePaginatedState : PaginatedState<RukOrderModel> {
    QString searchKey; // always ""
    BaseResult bresp;  // status 2 until something sets it

    static StoreOrderManagePaginatedState loading();

    StoreOrderManagePaginatedState copyWith(const Changes& changes) const;

    // "items", "isLoading", "isLoadingMore", "hasMore", "page", "error", "searchKey", "bresp".
    ordered_json toMap() const;
    QString toJson() const; // the text of toMap()
};

} // namespace qv
