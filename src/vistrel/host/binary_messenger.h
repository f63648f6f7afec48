#pragma once

#include "vistrel/host/binary_reply.h"
#include "vistrel/host/vistrel_plugin_api.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>

namespace vistrel {

using BinaryMessageHandler = std::function<void(std::span<const std::uint8_t> message, BinaryReply reply)>;

// The plug-in's side of the host messenger. It keeps the handlers it installs, so a channel object
// may go away while its handler stays registered; they are removed when the messenger goes.
class BinaryMessenger {
public:
    BinaryMessenger(const VistrelHostApi* api, VistrelMessenger* messenger)
        : api_(api)
        , messenger_(messenger) {}
    BinaryMessenger(const BinaryMessenger&) = delete;
    BinaryMessenger& operator=(const BinaryMessenger&) = delete;
    ~BinaryMessenger();

    // Installs the handler of a channel, replacing any earlier one; an empty handler removes it.
    void SetMessageHandler(const std::string& channel, BinaryMessageHandler handler);

private:
    struct Slot {
        const VistrelHostApi* api;
        BinaryMessageHandler handler;
    };
    static void Deliver(VistrelMessenger* messenger, const std::uint8_t* message, std::size_t size,
                        VistrelReply* reply, void* userData);

    const VistrelHostApi* api_;
    VistrelMessenger* messenger_;
    std::map<std::string, std::unique_ptr<Slot>> handlers_;
};

} // namespace vistrel
