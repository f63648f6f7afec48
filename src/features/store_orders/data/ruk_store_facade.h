#pragma once

#include "core/models/api_result.h"
#include "features/orders/data/iruk_stores_service.h"
#include "features/store_orders/model/r_u_k_order_item_detail_model.h"

#include <QCoroTask>
#include <memory>

namespace qv {

// Two store-order calls turned into records or validated results. Holds only its service.
class RukStoreFacade {
public:
    static inline const QString kStoreIdZeroMessage = QStringLiteral("Validation Error - StoreId connot be zero");
    static inline const QString kUnexpectedMessage =
        QStringLiteral("An error has occured while processing the request. Please try again later.");

    // Without a service, a RukStoresService over the application's gateway.
    explicit RukStoreFacade(std::shared_ptr<IRukStoresService> service = {});

    // The first detail row of the product. Never fails: product id 0 (not asked for), a failed or empty
    // reply and a row that does not read all give the empty detail carrying `productId`. The reply's
    // status is not consulted.
    QCoro::Task<RUKOrderItemDetailModel> getRUKOrderItemDetail(qint64 productId, qint64 customerTypeId);
    // The store's reply as received, whatever its status. Store id 0 gives status 0 "VAL-001" without
    // asking; anything thrown on the way status 0 "EX9999". Never throws.
    QCoro::Task<ApiResult> getRUKStoreByID(qint64 storeId);

private:
    std::shared_ptr<IRukStoresService> service_;
};

} // namespace qv
