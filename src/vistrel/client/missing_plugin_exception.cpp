/*
 * Fills method and channel into the exception text in one step and keeps both names for the
 * handler.
 */
#include "vistrel/client/missing_plugin_exception.h"

namespace qv {

MissingPluginException::MissingPluginException(const QString& method, const QString& channel)
    : std::runtime_error(QStringLiteral("No implementation found for method %1 on channel %2")
                             .arg(method, channel)
                             .toStdString())
    , method_(method)
    , channel_(channel) {}

} // namespace qv
