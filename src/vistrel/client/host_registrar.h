#pragma once

#include "vistrel/host/vistrel_plugin_api.h"

#include <QByteArray>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace qv {
class HostRegistrar;
} // namespace qv

// Defined by the host; plug-ins only ever see pointers to it.
struct VistrelMessenger {
    qv::HostRegistrar* owner;
};

namespace qv {

// The host's side of one registrar handle: the channel handlers plug-ins install and the replies
// they send. Messages are dispatched on the plug-in thread; replies may come from any thread and go
// to the reply sink with the id of their message. Destroy it on the thread that dispatches.
class HostRegistrar {
public:
    using ReplySink = std::function<void(quint64 id, QByteArray reply)>;

    explicit HostRegistrar(ReplySink sink);
    HostRegistrar(const HostRegistrar&) = delete;
    HostRegistrar& operator=(const HostRegistrar&) = delete;
    ~HostRegistrar();

    VistrelRegistrar* handle() { return &handle_; }

    // Hands one message to its channel's handler; a channel without one is answered empty at once.
    void dispatch(quint64 id, const std::string& channel, const QByteArray& message);

private:
    struct Handler {
        VistrelMessageHandler function = nullptr;
        void* userData = nullptr;
    };
    static const VistrelHostApi kApi;

    static HostRegistrar* from(VistrelRegistrar* registrar);
    static VistrelMessenger* messengerOf(VistrelRegistrar* registrar);
    static void setMessageHandler(VistrelMessenger* messenger, const char* channel,
                                  VistrelMessageHandler handler, void* userData);
    static void sendReply(VistrelMessenger* messenger, VistrelReply* reply, const uint8_t* data, size_t size);
    static void addDestroyedCallback(VistrelRegistrar* registrar, VistrelRegistrarDestroyed callback,
                                     void* userData);

    ReplySink sink_;
    VistrelRegistrar handle_{&kApi, this};
    VistrelMessenger messenger_{this};

    std::mutex mutex_;
    std::map<std::string, Handler> handlers_;
    // Replies not sent yet, owned here so a reply handle is checked before it is used.
    std::map<const VistrelReply*, std::unique_ptr<VistrelReply>> openReplies_;
    std::vector<std::pair<VistrelRegistrarDestroyed, void*>> destroyedCallbacks_;
    bool destroying_ = false;
};

} // namespace qv
