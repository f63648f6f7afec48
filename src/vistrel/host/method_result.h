#pragma once

#include "vistrel/host/binary_reply.h"
#include "vistrel/host/encodable_value.h"

#include <string>

namespace vistrel {

// The answer to one method call: exactly one of Success, Error or NotImplemented. Only the first
// answer is sent; a result released unanswered sends "not implemented".
class MethodResult {
public:
    explicit MethodResult(BinaryReply reply)
        : reply_(std::move(reply)) {}
    MethodResult(const MethodResult&) = delete;
    MethodResult& operator=(const MethodResult&) = delete;

    void Success(const EncodableValue& value = {});
    void Error(const std::string& code, const std::string& message, const EncodableValue& details = {});
    void NotImplemented();
    bool IsAnswered() const { return reply_.IsAnswered(); }

private:
    BinaryReply reply_;
};

} // namespace vistrel
