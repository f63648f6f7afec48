/*
 * Wraps a method call handler in a binary one that decodes the call and hands over a result object
 * for the answer.
 */
#include "vistrel/host/method_channel.h"

#include "vistrel/host/standard_method_codec.h"

#include <optional>

namespace vistrel {

void MethodChannel::SetMethodCallHandler(MethodCallHandler handler) const {
    if (!handler) {
        messenger_->SetMessageHandler(name_, {});
        return;
    }
    messenger_->SetMessageHandler(
        name_, [handler = std::move(handler)](std::span<const std::uint8_t> message, BinaryReply reply) {
            std::optional<MethodCall> call;
            // Only decoding is guarded here; an exception thrown by the handler passes on to the
            // messenger's Deliver.
            try {
                call = StandardMethodCodec::DecodeMethodCall(message);
            } catch (const CodecError&) {
                reply.Send({});
                return;
            }
            handler(*call, std::make_unique<MethodResult>(std::move(reply)));
        });
}

} // namespace vistrel
