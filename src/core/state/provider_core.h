#pragma once

#include "core/state/provider.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <map>
#include <set>

class QThread;

namespace qv {

class ProviderContainer;

namespace detail {

// The state of a ProviderContainer. Watch handles hold it weakly, so a handle that outlives its
// container finds nothing and does nothing.
class ProviderCore {
public:
    explicit ProviderCore(ProviderContainer& owner);
    ~ProviderCore();
    ProviderCore(const ProviderCore&) = delete;
    ProviderCore& operator=(const ProviderCore&) = delete;

    // The instance, created on first use. Throws what the factory throws.
    void* read(const ProviderBase& provider);
    quint64 subscribe(const ProviderBase& provider, QObject* context, std::function<void()> onChange);
    void unsubscribe(const ProviderBase& provider, quint64 id);
    void invalidate(const ProviderBase& provider);
    void setOverride(const ProviderBase& provider, ErasedFactory factory);
    bool isAlive(const ProviderBase& provider) const;

private:
    struct Subscriber {
        bool hasContext = false;
        QPointer<QObject> context;
        std::function<void()> onChange;
        QMetaObject::Connection connection;
    };
    struct Entry {
        ProviderValue value;
        std::map<quint64, Subscriber> subscribers;
        bool disposalQueued = false;
    };
    using Key = const ProviderBase*;

    ProviderValue create(const ProviderBase& provider);
    static void connect(Subscriber& subscriber, NotifierBase* notifier);
    void scheduleDisposal(Key key, Entry& entry);
    void disposeIfUnwatched(Key key);
    void notifySubscribers(Key key);
    void assertThread() const;

    ProviderContainer& owner_;
    QThread* thread_;
    QObject deferrals_; // context of queued disposal checks: they are dropped with the container
    std::map<Key, Entry> entries_;
    std::map<Key, ErasedFactory> overrides_;
    std::set<Key> building_;
    quint64 lastId_ = 0;
};

} // namespace detail
} // namespace qv
