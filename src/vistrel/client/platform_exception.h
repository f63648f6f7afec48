#pragma once

#include "vistrel/host/encodable_value.h"

#include <QString>
#include <stdexcept>

namespace qv {

// A plug-in's error reply: its code, message and details.
class PlatformException : public std::runtime_error {
public:
    PlatformException(QString code, QString message, vistrel::EncodableValue details = {});

    const QString& code() const { return code_; }
    const QString& message() const { return message_; }
    const vistrel::EncodableValue& details() const { return details_; }

private:
    QString code_;
    QString message_;
    vistrel::EncodableValue details_;
};

} // namespace qv
