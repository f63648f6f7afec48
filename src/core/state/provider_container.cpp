#include "core/state/provider_container.h"

namespace qv {

ProviderContainer::ProviderContainer()
    : core_(std::make_shared<detail::ProviderCore>(*this)) {}

// Handles only hold the core weakly, so once it is released they cannot reach it while the
// instances end.
ProviderContainer::~ProviderContainer() = default;

ProviderContainer& ProviderContainer::instance() {
    static ProviderContainer container;
    return container;
}

void ProviderContainer::invalidate(const ProviderBase& provider) {
    core_->invalidate(provider);
}

bool ProviderContainer::isAlive(const ProviderBase& provider) const {
    return core_->isAlive(provider);
}

} // namespace qv
