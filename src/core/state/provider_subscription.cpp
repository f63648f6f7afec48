/*
 * Ties one subscriber id to a provider inside a container's core. The core is held weakly, so
 * reads, invalidation and reset lock it first and do nothing once the container is gone. The id
 * that subscribe returns is what reset hands back to unsubscribe, and both destruction and move
 * assignment go through reset.
 */
#include "core/state/provider_subscription.h"

#include <utility>

namespace qv {

ProviderSubscription::ProviderSubscription(ProviderContainer& container, const ProviderBase& provider,
                                           QObject* context, std::function<void()> onChange)
    : core_(container.core())
    , provider_(&provider) {
    id_ = core_.lock()->subscribe(provider, context, std::move(onChange));
}

ProviderSubscription::~ProviderSubscription() {
    reset();
}

// The source is left with a null provider and id 0, so its destructor has nothing to unsubscribe.
ProviderSubscription::ProviderSubscription(ProviderSubscription&& other) noexcept
    : core_(std::exchange(other.core_, {}))
    , provider_(std::exchange(other.provider_, nullptr))
    , id_(std::exchange(other.id_, 0)) {}

ProviderSubscription& ProviderSubscription::operator=(ProviderSubscription&& other) noexcept {
    if (this != &other) {
        // The subscription held so far must end before id_ is overwritten, or no handle could
        // remove it any more.
        reset();
        core_ = std::exchange(other.core_, {});
        provider_ = std::exchange(other.provider_, nullptr);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

void* ProviderSubscription::object() const {
    const auto core = core_.lock();
    return core && provider_ ? core->read(*provider_) : nullptr;
}

bool ProviderSubscription::isActive() const {
    return provider_ && !core_.expired();
}

void ProviderSubscription::reset() {
    if (const auto core = core_.lock(); core && provider_) {
        core->unsubscribe(*provider_, id_);
    }
    core_.reset();
    provider_ = nullptr;
    id_ = 0;
}

void ProviderSubscription::invalidate() const {
    if (const auto core = core_.lock(); core && provider_) {
        core->invalidate(*provider_);
    }
}

} // namespace qv
