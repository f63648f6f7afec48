#pragma once

#include "vistrel/host/vistrel_plugin_api.h"

#include <cstdint>
#include <span>

namespace vistrel {

// The reply slot of one message. It answers exactly once: later sends are ignored, and a slot that
// goes away unanswered sends the empty (not implemented) reply, so no caller waits forever.
class BinaryReply {
public:
    BinaryReply(const VistrelHostApi* api, VistrelMessenger* messenger, VistrelReply* reply)
        : api_(api)
        , messenger_(messenger)
        , reply_(reply) {}
    BinaryReply(BinaryReply&& other) noexcept;
    BinaryReply& operator=(BinaryReply&& other) noexcept;
    BinaryReply(const BinaryReply&) = delete;
    BinaryReply& operator=(const BinaryReply&) = delete;
    ~BinaryReply();

    void Send(std::span<const std::uint8_t> message);
    bool IsAnswered() const { return reply_ == nullptr; }

private:
    const VistrelHostApi* api_ = nullptr;
    VistrelMessenger* messenger_ = nullptr;
    VistrelReply* reply_ = nullptr;
};

} // namespace vistrel
