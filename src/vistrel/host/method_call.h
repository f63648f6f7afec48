#pragma once

#include "vistrel/host/encodable_value.h"

#include <string>

namespace vistrel {

// One call on a method channel: the method name and its one argument value (null for none).
class MethodCall {
public:
    MethodCall(std::string methodName, EncodableValue arguments)
        : methodName_(std::move(methodName))
        , arguments_(std::move(arguments)) {}

    const std::string& MethodName() const { return methodName_; }
    const EncodableValue& Arguments() const { return arguments_; }

private:
    std::string methodName_;
    EncodableValue arguments_;
};

} // namespace vistrel
