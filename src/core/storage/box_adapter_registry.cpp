/*
 * Keeps each adapter under two indexes: byId_ owns it and byType_ points to the same object. The
 * checks in add come before either map changes, so a refused adapter leaves the registry as it
 * was.
 */
#include "core/storage/box_adapter_registry.h"

#include "core/storage/box_error.h"

#include <string>

namespace qv {

void BoxAdapterRegistry::add(std::unique_ptr<BoxTypeAdapter> adapter) {
    const int id = adapter->typeId();
    if (id < 0) {
        throw BoxError("Box adapter type ids must not be negative: " + std::to_string(id));
    }
    if (byId_.contains(id)) {
        throw BoxError("There is already a box adapter for type id " + std::to_string(id) + ".");
    }
    if (byType_.contains(adapter->recordType())) {
        throw BoxError(std::string("There is already a box adapter for the record type ") +
                       adapter->recordType().name() + ".");
    }
    // The plain pointer has to be taken first, because the next statement moves the adapter away
    // and get() would then return null.
    byType_.emplace(adapter->recordType(), adapter.get());
    byId_.emplace(id, std::move(adapter));
}

const BoxTypeAdapter* BoxAdapterRegistry::byTypeId(int typeId) const {
    const auto it = byId_.find(typeId);
    return it == byId_.end() ? nullptr : it->second.get();
}

const BoxTypeAdapter* BoxAdapterRegistry::byRecordType(std::type_index type) const {
    const auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

} // namespace qv
