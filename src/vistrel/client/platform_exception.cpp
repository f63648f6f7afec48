/*
 * Composes the exception text from code and message and keeps the parts for the handler.
 */
#include "vistrel/client/platform_exception.h"

namespace qv {

// The base is built first, while code and message are still whole; the moves come after.
PlatformException::PlatformException(QString code, QString message, vistrel::EncodableValue details)
    : std::runtime_error(QStringLiteral("PlatformException(%1, %2)").arg(code, message).toStdString())
    , code_(std::move(code))
    , message_(std::move(message))
    , details_(std::move(details)) {}

} // namespace qv
