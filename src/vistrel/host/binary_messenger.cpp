/*
 * Connects per-channel C++ handlers to the host's C callback interface, with a heap-allocated slot
 * per channel serving as the callback's user data.
 */
#include "vistrel/host/binary_messenger.h"

namespace vistrel {

BinaryMessenger::~BinaryMessenger() {
    for (const auto& [channel, slot] : handlers_) {
        // The host holds raw slot pointers, so each channel is unhooked before the map frees its
        // slots.
        api_->set_message_handler(messenger_, channel.c_str(), nullptr, nullptr);
    }
}

void BinaryMessenger::SetMessageHandler(const std::string& channel, BinaryMessageHandler handler) {
    if (!handler) {
        api_->set_message_handler(messenger_, channel.c_str(), nullptr, nullptr);
        handlers_.erase(channel);
        return;
    }
    auto slot = std::make_unique<Slot>(Slot{api_, std::move(handler)});
    api_->set_message_handler(messenger_, channel.c_str(), &BinaryMessenger::Deliver, slot.get());
    // Assigned only after the host has the new pointer, since this frees any slot the channel had
    // before.
    handlers_[channel] = std::move(slot);
}

void BinaryMessenger::Deliver(VistrelMessenger* messenger, const std::uint8_t* message, std::size_t size,
                              VistrelReply* reply, void* userData) {
    const auto* slot = static_cast<const Slot*>(userData);
    // Built outside the try and moved into the handler, which may keep it and answer later.
    BinaryReply answer(slot->api, messenger, reply);
    // An exception must not unwind into the host's C code; the unanswered reply then goes out empty.
    try {
        slot->handler(std::span<const std::uint8_t>(message, size), std::move(answer));
    } catch (...) {
    }
}

} // namespace vistrel
