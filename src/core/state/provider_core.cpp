/*
 * Keeps one entry per provider, holding its live instance, if any, and the subscribers watching
 * it. read() builds the instance on first use and joins the waiting subscribers to its change
 * signal. When the last subscriber goes, an AutoDispose instance is queued for a later event-loop
 * turn and ends there if still unwatched. invalidate() drops the instance but keeps its
 * subscribers and calls them, so their next read builds a new one. Factories, destructors and
 * callbacks may call back into this code, so entries are looked up again after they run.
 */
#include "core/state/provider_core.h"

#include <QThread>
#include <stdexcept>
#include <utility>
#include <vector>

namespace qv::detail {

ProviderCore::ProviderCore(ProviderContainer& owner)
    : owner_(owner)
    , thread_(QThread::currentThread()) {}

ProviderCore::~ProviderCore() {
    // Instances may hold watches on each other; they find this core gone and leave the map alone.
    auto doomed = std::move(entries_);
    doomed.clear();
}

void ProviderCore::assertThread() const {
    Q_ASSERT_X(QThread::currentThread() == thread_, "ProviderContainer", "used off its thread");
}

void* ProviderCore::read(const ProviderBase& provider) {
    assertThread();
    const Key key = &provider;
    // An entry can exist without an instance, made by subscribe() before the first read or left by
    // invalidate(), so finding the key is not enough.
    if (auto it = entries_.find(key); it != entries_.end() && it->second.value.object) {
        return it->second.value.object.get();
    }
    ProviderValue value = create(provider);
    // Looked up again: the factory may have read other providers and so changed the map.
    Entry& entry = entries_[key];
    entry.value = std::move(value);
    for (auto& [id, subscriber] : entry.subscribers) {
        connect(subscriber, entry.value.notifier);
    }
    // A read without a watcher queues the disposal itself, as no unsubscribe would follow to do
    // it.
    if (entry.subscribers.empty()) {
        scheduleDisposal(key, entry);
    }
    return entry.value.object.get();
}

ProviderValue ProviderCore::create(const ProviderBase& provider) {
    const Key key = &provider;
    // A key already in the set means its factory is still running, so A reading B reading A throws
    // here instead of recursing without end.
    if (!building_.insert(key).second) {
        throw std::logic_error("provider " + provider.name().toStdString() + " depends on itself");
    }
    // Clears the mark on a throw as well, so a provider whose factory failed can be tried again.
    struct Done {
        std::set<Key>& building;
        Key key;
        ~Done() { building.erase(key); }
    } done{building_, key};
    const auto over = overrides_.find(key);
    // A copy: the factory may add overrides of its own.
    const ErasedFactory factory = over != overrides_.end() ? over->second : provider.factory();
    return factory(owner_);
}

void ProviderCore::connect(Subscriber& subscriber, NotifierBase* notifier) {
    // The old connection goes first, so a subscriber never follows two notifiers.
    QObject::disconnect(subscriber.connection);
    if (!notifier || (subscriber.hasContext && !subscriber.context) || !subscriber.onChange) {
        return;
    }
    QObject* receiver = subscriber.hasContext ? subscriber.context.data() : notifier;
    subscriber.connection = QObject::connect(notifier, &NotifierBase::changed, receiver, subscriber.onChange);
}

quint64 ProviderCore::subscribe(const ProviderBase& provider, QObject* context,
                                std::function<void()> onChange) {
    assertThread();
    Entry& entry = entries_[&provider];
    Subscriber subscriber{context != nullptr, context, std::move(onChange), {}};
    // Watching builds nothing: without an instance the notifier is null and this does nothing
    // until read() makes the connection.
    connect(subscriber, entry.value.notifier);
    const quint64 id = ++lastId_;
    entry.subscribers.emplace(id, std::move(subscriber));
    return id;
}

void ProviderCore::unsubscribe(const ProviderBase& provider, quint64 id) {
    assertThread();
    const Key key = &provider;
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        return;
    }
    Entry& entry = it->second;
    if (auto s = entry.subscribers.find(id); s != entry.subscribers.end()) {
        QObject::disconnect(s->second.connection);
        entry.subscribers.erase(s);
    }
    if (!entry.subscribers.empty()) {
        return;
    }
    if (!entry.value.object) {
        entries_.erase(it);
        return;
    }
    scheduleDisposal(key, entry);
}

void ProviderCore::scheduleDisposal(Key key, Entry& entry) {
    // Deferred so that a page swap, which unwatches and watches again in one turn, keeps the instance.
    if (key->lifetime() != Lifetime::AutoDispose || entry.disposalQueued) {
        return;
    }
    entry.disposalQueued = true;
    // Sent to a member object, so Qt drops the pending call if the core ends first.
    QMetaObject::invokeMethod(
        &deferrals_, [this, key] { disposeIfUnwatched(key); }, Qt::QueuedConnection);
}

void ProviderCore::disposeIfUnwatched(Key key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        return;
    }
    // Cleared even when the instance stays, so that a later unsubscribe can queue a new check.
    it->second.disposalQueued = false;
    if (!it->second.subscribers.empty()) {
        return;
    }
    // Ended after the map is consistent: its destructor may end watches of other providers.
    ProviderValue doomed = std::move(it->second.value);
    entries_.erase(it);
}

void ProviderCore::invalidate(const ProviderBase& provider) {
    assertThread();
    const Key key = &provider;
    auto it = entries_.find(key);
    if (it == entries_.end() || !it->second.value.object) {
        return;
    }
    ProviderValue doomed = std::move(it->second.value);
    // Emptied before the old instance ends, so code run by its destructor does not find it in the
    // map.
    it->second.value = {};
    for (auto& [id, subscriber] : it->second.subscribers) {
        QObject::disconnect(subscriber.connection);
    }
    if (it->second.subscribers.empty()) {
        entries_.erase(it);
        return;
    }
    doomed = {};
    notifySubscribers(key);
}

void ProviderCore::notifySubscribers(Key key) {
    // The ids are copied because a callback may change the map during the loop; subscribers added
    // meanwhile are not called in this round.
    std::vector<quint64> ids;
    if (auto it = entries_.find(key); it != entries_.end()) {
        for (const auto& [id, subscriber] : it->second.subscribers) {
            ids.push_back(id);
        }
    }
    // Each callback may end any subscription, this entry's included: look everything up again.
    for (const quint64 id : ids) {
        auto it = entries_.find(key);
        if (it == entries_.end()) {
            return;
        }
        auto s = it->second.subscribers.find(id);
        if (s == it->second.subscribers.end() || (s->second.hasContext && !s->second.context)) {
            continue;
        }
        // A copy, so the function outlives its subscription if it unsubscribes itself while
        // running.
        const auto onChange = s->second.onChange;
        if (onChange) {
            onChange();
        }
    }
}

void ProviderCore::setOverride(const ProviderBase& provider, ErasedFactory factory) {
    assertThread();
    // Stored before the live instance is dropped, so a watcher that reads from its callback
    // already gets one from the new factory.
    overrides_[&provider] = std::move(factory);
    invalidate(provider);
}

bool ProviderCore::isAlive(const ProviderBase& provider) const {
    assertThread();
    const auto it = entries_.find(&provider);
    return it != entries_.end() && it->second.value.object;
}

} // namespace qv::detail
