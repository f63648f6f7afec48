#pragma once

namespace qv {

// Makes the shell show the fulfillment module for its page kind.
void registerOrderFulfillmentPages();

} // namespace qv
