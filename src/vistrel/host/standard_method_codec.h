#pragma once

#include "vistrel/host/method_call.h"
#include "vistrel/host/standard_codec.h"

#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace vistrel {

// Method calls and replies over the value codec of standard_codec.h:
//   call           the method name (a string value), then the argument value
//   success reply  byte 0, then the result value
//   error reply    byte 1, then code (string), message (string or null) and details (any value)
//   not implemented: the empty message
class StandardMethodCodec {
public:
    struct Success {
        EncodableValue value;
    };
    struct Error {
        std::string code;
        std::string message;
        EncodableValue details;
    };
    struct NotImplemented {};
    using Envelope = std::variant<Success, Error, NotImplemented>;

    static std::vector<std::uint8_t> EncodeMethodCall(const MethodCall& call);
    // Throws CodecError, also when the name is not a string.
    static MethodCall DecodeMethodCall(std::span<const std::uint8_t> message);

    static std::vector<std::uint8_t> EncodeSuccess(const EncodableValue& value);
    static std::vector<std::uint8_t> EncodeError(const std::string& code, const std::string& message,
                                                 const EncodableValue& details = {});
    // Throws CodecError on a malformed reply.
    static Envelope DecodeEnvelope(std::span<const std::uint8_t> reply);
};

} // namespace vistrel
