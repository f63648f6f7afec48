#pragma once

#include <QString>
#include <stdexcept>

namespace qv {

// A failure of the hub connection: a start that did not complete, an invocation the hub rejected or
// that the connection's loss cut off.
class HubError : public std::runtime_error {
public:
    explicit HubError(const QString& message)
        : std::runtime_error(message.toStdString()) {}

    QString message() const { return QString::fromStdString(what()); }
};

} // namespace qv
