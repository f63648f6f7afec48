/*
 * Frames calls and replies as byte messages by writing values one after another with StandardCodec
 * and reading them back in the same order through a CodecReader. A reply differs from a call in
 * its leading status byte, which decides how the rest is read. Both decoders finish with
 * ExpectEnd, so leftover bytes are not silently passed over.
 */
#include "vistrel/host/standard_method_codec.h"

namespace vistrel {

namespace {

constexpr std::uint8_t kSuccess = 0;
constexpr std::uint8_t kError = 1;

std::string ReadText(CodecReader& reader, const char* what) {
    EncodableValue value = reader.ReadValue();
    if (const auto* text = value.GetIf<std::string>()) {
        return *text;
    }
    throw CodecError(std::string(what) + " is not a string");
}

} // namespace

std::vector<std::uint8_t> StandardMethodCodec::EncodeMethodCall(const MethodCall& call) {
    std::vector<std::uint8_t> out;
    StandardCodec::Write(out, EncodableValue(call.MethodName()));
    StandardCodec::Write(out, call.Arguments());
    return out;
}

MethodCall StandardMethodCodec::DecodeMethodCall(std::span<const std::uint8_t> message) {
    CodecReader reader(message);
    // The name and the arguments are read in separate statements because each read advances the
    // same reader, and C++ does not fix the order in which constructor arguments are evaluated.
    std::string name = ReadText(reader, "method name");
    EncodableValue arguments = reader.ReadValue();
    reader.ExpectEnd();
    return MethodCall(std::move(name), std::move(arguments));
}

std::vector<std::uint8_t> StandardMethodCodec::EncodeSuccess(const EncodableValue& value) {
    std::vector<std::uint8_t> out{kSuccess};
    StandardCodec::Write(out, value);
    return out;
}

std::vector<std::uint8_t> StandardMethodCodec::EncodeError(const std::string& code,
                                                           const std::string& message,
                                                           const EncodableValue& details) {
    std::vector<std::uint8_t> out{kError};
    StandardCodec::Write(out, EncodableValue(code));
    StandardCodec::Write(out, EncodableValue(message));
    StandardCodec::Write(out, details);
    return out;
}

StandardMethodCodec::Envelope StandardMethodCodec::DecodeEnvelope(std::span<const std::uint8_t> reply) {
    // This test has to come before ReadRawByte, since an empty reply has no status byte to read.
    if (reply.empty()) {
        return NotImplemented{};
    }
    // The status byte is part of the message, so alignment below still counts from its start.
    CodecReader reader(reply);
    const std::uint8_t status = reader.ReadRawByte();
    if (status == kSuccess) {
        EncodableValue value = reader.ReadValue();
        reader.ExpectEnd();
        return Success{std::move(value)};
    }
    if (status != kError) {
        throw CodecError("unknown reply status " + std::to_string(status));
    }
    std::string code = ReadText(reader, "error code");
    EncodableValue message = reader.ReadValue();
    // Null is accepted here and becomes an empty string below: status 1, code "X", null, null
    // decodes to Error{"X", "", null}.
    if (!message.IsNull() && !message.GetIf<std::string>()) {
        throw CodecError("error message is not a string");
    }
    EncodableValue details = reader.ReadValue();
    reader.ExpectEnd();
    // The pointer refers into `message`, which lives until the return, where the text is copied.
    const auto* text = message.GetIf<std::string>();
    return Error{std::move(code), text ? *text : std::string(), std::move(details)};
}

} // namespace vistrel
