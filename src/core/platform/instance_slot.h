#pragma once

#include <memory>

namespace qv {

// The one instance of a platform service: created on first use by its instance(), replaced by
// tests through setInstanceForTesting().
template <class Service>
std::shared_ptr<Service>& instanceSlot() {
    static std::shared_ptr<Service> instance;
    return instance;
}

} // namespace qv
