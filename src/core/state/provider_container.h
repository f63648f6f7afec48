#pragma once

#include "core/state/provider.h"
#include "core/state/provider_core.h"

#include <memory>
#include <type_traits>

namespace qv {

// Holds the instances of providers. The app uses instance(); tests make their own.
// UI thread only.
class ProviderContainer {
public:
    ProviderContainer();
    ~ProviderContainer();
    ProviderContainer(const ProviderContainer&) = delete;
    ProviderContainer& operator=(const ProviderContainer&) = delete;

    static ProviderContainer& instance();

    // The instance, created on first use. Reading does not keep an auto-disposed provider alive:
    // watch it with a Watch for that.
    template <typename T> T& read(const Provider<T>& provider) {
        return *static_cast<T*>(core_->read(provider));
    }

    // Discards the instance; the next read builds a new one. Current watchers are told and keep
    // watching, so they get the new instance.
    void invalidate(const ProviderBase& provider);

    // Replaces the provider's factory in this container (tests, start-up wiring); a live instance is
    // discarded as by invalidate.
    template <typename T>
    void overrideWith(const Provider<T>& provider, typename Provider<T>::Factory factory) {
        core_->setOverride(provider, detail::eraseFactory<T>(provider.name(), std::move(factory)));
    }
    template <typename T>
    void overrideWith(const Provider<T>& provider, std::type_identity_t<std::shared_ptr<T>> instance) {
        overrideWith(provider,
                     typename Provider<T>::Factory([instance](ProviderContainer&) { return instance; }));
    }

    // Whether the provider has an instance now.
    bool isAlive(const ProviderBase& provider) const;

    std::weak_ptr<detail::ProviderCore> core() const { return core_; }

private:
    std::shared_ptr<detail::ProviderCore> core_;
};

} // namespace qv
