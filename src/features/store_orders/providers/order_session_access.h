#pragma once

#include "features/orders/model/ruk_order_model.h"

#include <optional>

namespace qv {

class ProviderContainer;
class RukOrderSession;

// The order session as it stands, for state holders that read it without watching it. Neither builds a
// session: without a live, built one they give none.
RukOrderSession* liveOrderSession(ProviderContainer& container);
std::optional<RukOrderModel> currentOrderSession(ProviderContainer& container);

} // namespace qv
