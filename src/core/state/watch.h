#pragma once

#include "core/state/provider_subscription.h"

#include <QtGlobal>
#include <functional>

namespace qv {

// The typed handle a widget owns to watch a provider (see state.h). It builds the instance at once
// and keeps it alive for as long as the handle exists.
template <typename T> class Watch {
public:
    Watch() = default;
    Watch(ProviderContainer& container, const Provider<T>& provider, QObject* context,
          std::function<void()> onChange)
        : subscription_(container, provider, context, std::move(onChange)) {
        subscription_.object();
    }
    Watch(ProviderContainer& container, const Provider<T>& provider, std::function<void()> onChange = {})
        : Watch(container, provider, nullptr, std::move(onChange)) {}

    // The current instance: after an invalidate, the new one. Null once the container is gone.
    T* get() const { return static_cast<T*>(subscription_.object()); }
    T& operator*() const {
        T* object = get();
        Q_ASSERT_X(object, "Watch", "the container is gone");
        return *object;
    }
    T* operator->() const { return &**this; }

    bool isActive() const { return subscription_.isActive(); }
    void reset() { subscription_.reset(); }
    // Reads again: the instance is discarded and a new one built (a failed read tried again).
    void invalidate() const { subscription_.invalidate(); }

private:
    ProviderSubscription subscription_;
};

} // namespace qv
