/*
 * Passes the duty to answer a host message from object to object, using a null reply_ as the mark
 * of an answered or moved-from slot.
 */
#include "vistrel/host/binary_reply.h"

#include <utility>

namespace vistrel {

BinaryReply::BinaryReply(BinaryReply&& other) noexcept
    : api_(other.api_)
    , messenger_(other.messenger_)
    , reply_(std::exchange(other.reply_, nullptr)) {}

BinaryReply& BinaryReply::operator=(BinaryReply&& other) noexcept {
    if (this != &other) {
        // The reply held so far is answered empty before being overwritten.
        Send({});
        api_ = other.api_;
        messenger_ = other.messenger_;
        reply_ = std::exchange(other.reply_, nullptr);
    }
    return *this;
}

BinaryReply::~BinaryReply() {
    Send({});
}

void BinaryReply::Send(std::span<const std::uint8_t> message) {
    // Cleared before the host call, so a nested Send finds nothing to send.
    VistrelReply* reply = std::exchange(reply_, nullptr);
    if (reply) {
        api_->send_reply(messenger_, reply, message.data(), message.size());
    }
}

} // namespace vistrel
