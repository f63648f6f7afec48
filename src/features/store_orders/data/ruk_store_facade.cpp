/*
 * Wraps two service calls so that callers get a usable value where the service throws. Each call
 * answers a zero id without asking the service, builds its JSON parameters in a plain helper,
 * awaits the reply and turns a caught exception into a fallback.
 */
#include "features/store_orders/data/ruk_store_facade.h"

#include "core/json/json.h"
#include "features/orders/data/ruk_stores_service.h"

#include <exception>

namespace qv {

namespace {

ApiResult emptyFailure(const QString& code, const QString& message) {
    return ApiResult::empty().copyWith({.bresp = BaseResult{0, code, message}});
}

// Built outside the coroutines: g++ 12 cannot keep a braced JSON literal in a coroutine frame.
QString itemDetailParameters(qint64 productId, qint64 customerTypeId) {
    return json::writeCompactText({{"ID", productId}, {"CustomerTypeID", customerTypeId}});
}

QString storeParameters(qint64 storeId) { return json::writeCompactText({{"ID", storeId}}); }

// Throws on a body that is not an array or has no rows; getRUKOrderItemDetail turns that into its
// fallback.
RUKOrderItemDetailModel firstDetail(const QByteArray& body) {
    const ordered_json rows = json::parse(body);
    if (!rows.is_array() || rows.empty()) {
        throw JsonReadError("", "item detail: no rows");
    }
    std::optional<RUKOrderItemDetailModel> first;
    for (const ordered_json& row : rows) {
        // Every row is read although only the first is kept, so a later row that fails to read
        // rejects the whole reply.
        RUKOrderItemDetailModel detail = RUKOrderItemDetailModel::fromJson(row);
        if (!first) {
            first = std::move(detail);
        }
    }
    return *first;
}

} // namespace

RukStoreFacade::RukStoreFacade(std::shared_ptr<IRukStoresService> service)
    : service_(service ? std::move(service) : std::make_shared<RukStoresService>()) {}

QCoro::Task<RUKOrderItemDetailModel> RukStoreFacade::getRUKOrderItemDetail(qint64 productId,
                                                                          qint64 customerTypeId) {
    RUKOrderItemDetailModel fallback = RUKOrderItemDetailModel::empty();
    fallback.id = productId;
    if (productId == 0) {
        co_return fallback;
    }
    // The local copy keeps the service alive across the await, even if the facade is destroyed
    // meanwhile.
    const std::shared_ptr<IRukStoresService> service = service_;
    try {
        const ApiResult reply = co_await service->getStoreItemDetailSelect(itemDetailParameters(productId, customerTypeId));
        co_return firstDetail(reply.apiResponse);
    } catch (const std::exception&) {
        co_return fallback;
    }
}

QCoro::Task<ApiResult> RukStoreFacade::getRUKStoreByID(qint64 storeId) {
    if (storeId == 0) {
        co_return emptyFailure(QStringLiteral("VAL-001"), kStoreIdZeroMessage);
    }
    const std::shared_ptr<IRukStoresService> service = service_;
    try {
        // Awaiting inside the try is what brings a failure of the call itself to the handler
        // below.
        co_return co_await service->getStoreInfoByID(storeParameters(storeId));
    } catch (...) {
        co_return emptyFailure(QStringLiteral("EX9999"), kUnexpectedMessage);
    }
}

} // namespace qv
