#pragma once

#include "features/orders/model/ruk_order_model.h"

namespace qv {

// Puts the order's new state into the row of each fulfillment list that is alive, so the lists under
// the order view show what was just done without waiting for their next load.
void showInFulfillmentLists(const RukOrderModel& order);

} // namespace qv
