/*
 * Routes messages from the host to plug-in handlers and their replies back, through a table of C
 * functions. dispatch() records an open reply and calls the channel's handler; sendReply() later
 * trades that reply for its message id and passes the bytes to the sink. One mutex guards the
 * handlers, open replies and callbacks, and it is released before any plug-in function or the sink
 * runs, so these may call back in.
 */
#include "vistrel/client/host_registrar.h"

struct VistrelReply {
    quint64 id;
};

namespace qv {

// Filled by position, so the entries must keep the order of the struct's fields.
const VistrelHostApi HostRegistrar::kApi{
    sizeof(VistrelHostApi),    &HostRegistrar::messengerOf,          &HostRegistrar::setMessageHandler,
    &HostRegistrar::sendReply, &HostRegistrar::addDestroyedCallback,
};

HostRegistrar::HostRegistrar(ReplySink sink)
    : sink_(std::move(sink)) {}

HostRegistrar::~HostRegistrar() {
    std::vector<std::pair<VistrelRegistrarDestroyed, void*>> callbacks;
    {
        std::lock_guard lock(mutex_);
        // From here on dispatch() answers empty instead of calling a handler.
        destroying_ = true;
        callbacks.swap(destroyedCallbacks_);
    }
    // Newest first, as plug-ins registered later may use what earlier ones set up.
    for (auto it = callbacks.rbegin(); it != callbacks.rend(); ++it) {
        it->first(it->second);
    }
}

void HostRegistrar::dispatch(quint64 id, const std::string& channel, const QByteArray& message) {
    Handler handler;
    VistrelReply* reply = nullptr;
    {
        std::lock_guard lock(mutex_);
        const auto it = handlers_.find(channel);
        if (!destroying_ && it != handlers_.end()) {
            handler = it->second;
            auto slot = std::make_unique<VistrelReply>(VistrelReply{id});
            reply = slot.get();
            // Recorded before the handler runs, since it may reply before it returns.
            openReplies_.emplace(reply, std::move(slot));
        }
    }
    // Still null when the channel has no handler or the registrar is being destroyed.
    if (!handler.function) {
        sink_(id, {});
        return;
    }
    handler.function(&messenger_, reinterpret_cast<const uint8_t*>(message.constData()),
                     static_cast<size_t>(message.size()), reply, handler.userData);
}

HostRegistrar* HostRegistrar::from(VistrelRegistrar* registrar) {
    return static_cast<HostRegistrar*>(registrar->host);
}

VistrelMessenger* HostRegistrar::messengerOf(VistrelRegistrar* registrar) {
    return &from(registrar)->messenger_;
}

void HostRegistrar::setMessageHandler(VistrelMessenger* messenger, const char* channel,
                                      VistrelMessageHandler handler, void* userData) {
    HostRegistrar* self = messenger->owner;
    std::lock_guard lock(self->mutex_);
    if (handler) {
        self->handlers_[channel] = Handler{handler, userData};
    } else {
        self->handlers_.erase(channel);
    }
}

void HostRegistrar::sendReply(VistrelMessenger* messenger, VistrelReply* reply, const uint8_t* data,
                              size_t size) {
    HostRegistrar* self = messenger->owner;
    quint64 id = 0;
    {
        std::lock_guard lock(self->mutex_);
        const auto it = self->openReplies_.find(reply);
        if (it == self->openReplies_.end()) {
            return; // answered before, or never ours
        }
        id = it->second->id;
        // Forgetting the reply makes a second answer with the same handle end at the lookup above.
        self->openReplies_.erase(it);
    }
    // QByteArray copies the bytes, so the plug-in's buffer need only last for this call.
    self->sink_(id, QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
}

void HostRegistrar::addDestroyedCallback(VistrelRegistrar* registrar, VistrelRegistrarDestroyed callback,
                                         void* userData) {
    HostRegistrar* self = from(registrar);
    std::lock_guard lock(self->mutex_);
    self->destroyedCallbacks_.emplace_back(callback, userData);
}

} // namespace qv
