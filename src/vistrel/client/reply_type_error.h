#pragma once

#include <QString>
#include <stdexcept>

namespace qv {

// A plug-in reply whose value is of another kind than the reader expects.
class ReplyTypeError : public std::runtime_error {
public:
    explicit ReplyTypeError(const QString& message);
};

} // namespace qv
