#pragma once

#include "core/storage/box_type_adapter.h"

#include <map>
#include <memory>
#include <typeindex>

namespace qv {

// The adapters of one store, found by type id (reading) and by record type (writing).
class BoxAdapterRegistry {
public:
    // Throws BoxError when the type id or the record type already has an adapter.
    void add(std::unique_ptr<BoxTypeAdapter> adapter);
    bool contains(int typeId) const { return byId_.contains(typeId); }
    // nullptr when none is registered.
    const BoxTypeAdapter* byTypeId(int typeId) const;
    const BoxTypeAdapter* byRecordType(std::type_index type) const;

private:
    std::map<int, std::unique_ptr<BoxTypeAdapter>> byId_;
    std::map<std::type_index, const BoxTypeAdapter*> byType_;
};

} // namespace qv
