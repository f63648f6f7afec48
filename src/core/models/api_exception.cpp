/*
 * Keeps the message twice: as UTF-8 for what() and as the QString.
 */
#include "core/models/api_exception.h"

namespace qv {

ApiException::ApiException(const QString& message)
    : std::runtime_error(message.toStdString())
    , message_(message) {}

} // namespace qv
