#pragma once

#include "core/state/provider.h"

#include <QDebug>
#include <map>
#include <memory>

namespace qv {

// Providers keyed by an id: family(key) is the one provider for that key, so each key has its own
// instance in a container. A member provider lasts as long as the family (it is only a recipe).
template <typename T, typename Key> class Family {
public:
    using Factory = std::function<std::shared_ptr<T>(ProviderContainer&, const Key&)>;

    Family(QString name, Factory factory, Lifetime lifetime)
        : name_(std::move(name))
        , factory_(std::move(factory))
        , lifetime_(lifetime) {}
    Family(const Family&) = delete;
    Family& operator=(const Family&) = delete;

    const Provider<T>& operator()(const Key& key) const {
        auto it = members_.find(key);
        if (it == members_.end()) {
            auto factory = [factory = factory_, key](ProviderContainer& c) { return factory(c, key); };
            it = members_.emplace(key, std::make_unique<Provider<T>>(memberName(key), factory, lifetime_))
                     .first;
        }
        return *it->second;
    }

private:
    QString memberName(const Key& key) const {
        QString text;
        if constexpr (requires(QDebug d, const Key& k) { d << k; }) {
            QDebug(&text).nospace() << key;
        }
        return name_ + QLatin1Char('(') + text + QLatin1Char(')');
    }

    QString name_;
    Factory factory_;
    Lifetime lifetime_;
    mutable std::map<Key, std::unique_ptr<Provider<T>>> members_;
};

} // namespace qv
