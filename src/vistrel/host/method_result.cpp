/*
 * Encodes the outcome of a method call and sends it through the reply, which accepts one answer.
 */
#include "vistrel/host/method_result.h"

#include "vistrel/host/standard_method_codec.h"

namespace vistrel {

void MethodResult::Success(const EncodableValue& value) {
    // Skips encoding a value that Send would drop anyway.
    if (!IsAnswered()) {
        reply_.Send(StandardMethodCodec::EncodeSuccess(value));
    }
}

void MethodResult::Error(const std::string& code, const std::string& message, const EncodableValue& details) {
    if (!IsAnswered()) {
        reply_.Send(StandardMethodCodec::EncodeError(code, message, details));
    }
}

void MethodResult::NotImplemented() {
    reply_.Send({});
}

} // namespace vistrel
