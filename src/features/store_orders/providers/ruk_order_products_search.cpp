/*
 * Loads pages of products from the store service, narrowed by the customer type, keyword and
 * storage areas of the live order session. The filter is looked up anew while each request is put
 * together, so a keyword changed between two pages applies to the next one.
 */
#include "features/store_orders/providers/ruk_order_products_search.h"

#include "features/orders/data/ruk_stores_service.h"
#include "features/store_orders/providers/order_session_access.h"

namespace qv {

RukOrderProductsSearch::RukOrderProductsSearch(ProviderContainer& container,
                                               std::shared_ptr<IRukStoresService> service)
    : PaginatedListNotifier<RUKStoreProductModel>(kPageSize, RukStoresService::kProductSearchProcedure)
    , container_(container)
    , service_(service ? std::move(service) : std::make_shared<RukStoresService>()) {}

QCoro::Task<ApiResult> RukOrderProductsSearch::fetch(QString jsonText) {
    // The coroutine holds its own reference, so the service outlives the wait for the reply even
    // if this search is released meanwhile.
    const std::shared_ptr<IRukStoresService> service = service_;
    co_return co_await service->rukProductsListSelect(std::move(jsonText));
}

void RukOrderProductsSearch::addFixedParameters(ordered_json& params) const {
    const std::optional<RukOrderModel> session = currentOrderSession(container_);
    // The paging keys must already be in the parameters here, as the page number decides what is
    // sent without a session.
    const bool firstPage = params["paging_page"] == 1;
    params["CustomerTypeID"] = session ? session->customerTypeId : 0;
    params["SearchKey"] = session ? session->searchKey.toStdString() : std::string();
    if (session) {
        ordered_json inventories = ordered_json::array();
        for (const QString& id : session->selectedInventories) {
            inventories.push_back(id.toStdString());
        }
        params["SearchSelectedInventory"] = std::move(inventories);
    } else {
        // Without a session a first page searches every storage area; a further page sends none.
        params["SearchSelectedInventory"] =
            firstPage ? ordered_json::array({"4", "3", "2", "1"}) : ordered_json();
    }
}

} // namespace qv
