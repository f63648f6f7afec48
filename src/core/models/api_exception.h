#pragma once

#include <QString>
#include <stdexcept>

namespace qv {

// Raised by list providers with a reply's message when its status is not 1.
class ApiException : public std::runtime_error {
public:
    explicit ApiException(const QString& message);

    const QString& message() const { return message_; }
    // The message itself, unchanged: list providers show it as their error text.
    QString toString() const { return message_; }

private:
    QString message_;
};

} // namespace qv
