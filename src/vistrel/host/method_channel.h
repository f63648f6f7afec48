#pragma once

#include "vistrel/host/binary_messenger.h"
#include "vistrel/host/method_call.h"
#include "vistrel/host/method_result.h"

#include <functional>
#include <memory>
#include <string>

namespace vistrel {

using MethodCallHandler = std::function<void(const MethodCall& call, std::unique_ptr<MethodResult> result)>;

// A named method channel on a messenger, with the standard method codec. The handler is kept by the
// messenger, so the channel object itself may be released once the handler is set.
class MethodChannel {
public:
    MethodChannel(BinaryMessenger* messenger, std::string name)
        : messenger_(messenger)
        , name_(std::move(name)) {}

    const std::string& Name() const { return name_; }
    // A message that is not a well-formed call is answered "not implemented".
    void SetMethodCallHandler(MethodCallHandler handler) const;

private:
    BinaryMessenger* messenger_;
    std::string name_;
};

} // namespace vistrel
