#pragma once

namespace qv {

class ProviderContainer;

// Rebuilds the in-process and shipped lists from their first page, as a move to a store-order page does.
void invalidateInProcessAndShippedLists(ProviderContainer& container);

// Hands the drawer that invalidation over the app's container.
void registerStoreOrderLists();

} // namespace qv
