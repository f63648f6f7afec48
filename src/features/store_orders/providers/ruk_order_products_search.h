#pragma once

#include "core/paging/paginated_list_notifier.h"
#include "core/state/provider.h"
#include "features/orders/data/iruk_stores_service.h"
#include "features/orders/model/r_u_k_store_product_model.h"

#include <memory>

namespace qv {

class ProviderContainer;

// The product search of the cart, twenty lines a page. The customer type, keyword and storage-area
// filter are the order session's, read at every load; an empty first page is the error
// "no results found".
class RukOrderProductsSearch : public PaginatedListNotifier<RUKStoreProductModel> {
public:
    static constexpr int kPageSize = 20;
    static inline const QString kNoResultsMessage = QStringLiteral("no results found");

    explicit RukOrderProductsSearch(ProviderContainer& container,
                                    std::shared_ptr<IRukStoresService> service = {});

    // Starts the first page on the next event-loop turn.
    void build() { startInitialLoad(); }

protected:
    QCoro::Task<ApiResult> fetch(QString jsonText) override;
    void addFixedParameters(ordered_json& params) const override;
    std::optional<QString> emptyPageError() const override { return kNoResultsMessage; }

private:
    ProviderContainer& container_;
    std::shared_ptr<IRukStoresService> service_;
};

// Lives while the product search page watches it.
inline const Provider<RukOrderProductsSearch> rukOrderProductsSearchProvider{
    "rukOrderProductsSearchProvider",
    [](ProviderContainer& container) {
        auto search = std::make_shared<RukOrderProductsSearch>(container);
        search->build();
        return search;
    },
    Lifetime::AutoDispose};

} // namespace qv
