#pragma once

#include "core/state/notifier_base.h"

#include <QString>
#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace qv {

class ProviderContainer;

// KeepAlive: lives as long as the container. AutoDispose: ends on the event-loop turn after its last
// watcher went, unless it is watched again before then.
enum class Lifetime { KeepAlive, AutoDispose };

namespace detail {

// A provider's instance with its type erased, plus the notifier watchers follow, if it is one.
struct ProviderValue {
    std::shared_ptr<void> object;
    NotifierBase* notifier = nullptr;
};

using ErasedFactory = std::function<ProviderValue(ProviderContainer&)>;

template <typename T, typename Factory> ErasedFactory eraseFactory(QString name, Factory factory) {
    return [name = std::move(name), factory = std::move(factory)](ProviderContainer& container) {
        std::shared_ptr<T> object = factory(container);
        if (!object) {
            throw std::logic_error("provider " + name.toStdString() + " made no instance");
        }
        ProviderValue value;
        if constexpr (std::is_base_of_v<NotifierBase, T>) {
            value.notifier = object.get();
        }
        value.object = std::move(object);
        return value;
    };
}

} // namespace detail

// A named recipe for one instance in a container. Declared once (as an inline const at namespace
// scope) and used as the lookup key: its address is its identity.
class ProviderBase {
public:
    ProviderBase(const ProviderBase&) = delete;
    ProviderBase& operator=(const ProviderBase&) = delete;

    const QString& name() const { return name_; }
    Lifetime lifetime() const { return lifetime_; }
    const detail::ErasedFactory& factory() const { return factory_; }

protected:
    ProviderBase(QString name, Lifetime lifetime, detail::ErasedFactory factory)
        : name_(std::move(name))
        , lifetime_(lifetime)
        , factory_(std::move(factory)) {}
    ~ProviderBase() = default;

private:
    QString name_;
    Lifetime lifetime_;
    detail::ErasedFactory factory_;
};

template <typename T> class Provider : public ProviderBase {
public:
    using Value = T;
    // Gets the container so it can read (or watch) the providers it depends on.
    using Factory = std::function<std::shared_ptr<T>(ProviderContainer&)>;

    Provider(QString name, Factory factory, Lifetime lifetime)
        : ProviderBase(name, lifetime, detail::eraseFactory<T>(name, std::move(factory))) {}
};

} // namespace qv
