#pragma once

#include "core/state/async_notifier.h"
#include "core/state/provider.h"
#include "features/store_orders/model/r_u_k_order_item_detail_model.h"

#include <QCoroTask>
#include <chrono>

namespace qv {

class ProviderContainer;

// The item detail of the product chosen for the product view, read once from the order session when
// built. A detail with scan options presets the session's selection with the first option and 1.0.
// Fails with "No active session found" while there is no session.
class RukOrderViewProduct : public AsyncNotifier<RUKOrderItemDetailModel> {
public:
    static constexpr std::chrono::milliseconds kSettleDelay{200};
    static inline const QString kNoSessionMessage = QStringLiteral("No active session found");

    explicit RukOrderViewProduct(ProviderContainer& container);

protected:
    QCoro::Task<RUKOrderItemDetailModel> build() override;

private:
    ProviderContainer& container_;
};

// Ends with the product view; a new one reads the session's chosen product afresh.
inline const Provider<RukOrderViewProduct> rukOrderViewProductProvider{
    "rukOrderViewProductProvider",
    [](ProviderContainer& container) { return std::make_shared<RukOrderViewProduct>(container); },
    Lifetime::AutoDispose};

} // namespace qv
