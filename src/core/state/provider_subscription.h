#pragma once

#include "core/state/provider_container.h"

#include <QObject>
#include <functional>
#include <memory>

namespace qv {

// An RAII subscription to one provider: while it exists the provider stays alive and onChange runs
// when its notifier emits changed() or when it is invalidated. With a context object, onChange runs
// only while that object exists (as with a Qt connection). The destructor unsubscribes; a handle
// that outlives its container does nothing.
class ProviderSubscription {
public:
    ProviderSubscription() = default;
    ProviderSubscription(ProviderContainer& container, const ProviderBase& provider, QObject* context,
                         std::function<void()> onChange);
    ~ProviderSubscription();
    ProviderSubscription(ProviderSubscription&& other) noexcept;
    ProviderSubscription& operator=(ProviderSubscription&& other) noexcept;
    ProviderSubscription(const ProviderSubscription&) = delete;
    ProviderSubscription& operator=(const ProviderSubscription&) = delete;

    // The current instance (built again after an invalidate); null when unset or the container is gone.
    void* object() const;
    // Whether it is subscribed to a container that still exists.
    bool isActive() const;
    void reset();
    // Discards the instance, as ProviderContainer::invalidate does; this subscription gets the new one.
    void invalidate() const;

private:
    std::weak_ptr<detail::ProviderCore> core_;
    const ProviderBase* provider_ = nullptr;
    quint64 id_ = 0;
};

} // namespace qv
