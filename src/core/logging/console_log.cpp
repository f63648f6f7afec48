/*
 * Defines the category that logging rules address as qv.console.
 */
#include "core/logging/console_log.h"

namespace qv {

Q_LOGGING_CATEGORY(consoleLog, "qv.console")

} // namespace qv
