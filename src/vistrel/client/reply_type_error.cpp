/*
 * Passes the reader's message on as the exception text, converted to UTF-8.
 */
#include "vistrel/client/reply_type_error.h"

namespace qv {

ReplyTypeError::ReplyTypeError(const QString& message)
    : std::runtime_error(message.toStdString()) {}

} // namespace qv
