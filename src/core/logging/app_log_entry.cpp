/*
 * Turns a log entry into the text line that the log file and the export share.
 */
#include "core/logging/app_log_entry.h"

namespace qv {

QString appLogLevelName(AppLogLevel level) {
    switch (level) {
    case AppLogLevel::debug:
        return QStringLiteral("DEBUG");
    case AppLogLevel::info:
        return QStringLiteral("INFO");
    case AppLogLevel::warning:
        return QStringLiteral("WARNING");
    case AppLogLevel::error:
        return QStringLiteral("ERROR");
    }
    // Reached only by a value outside the enum; toLogLine then shows seven spaces for the level.
    return {};
}

QString AppLogEntry::toLogLine() const {
    // Padding to the longest name, WARNING, keeps the tags aligned: INFO gets three spaces.
    QString line = QLatin1Char('[') + timestamp.toIso8601() + QStringLiteral("] [") +
                   appLogLevelName(level).leftJustified(7, QLatin1Char(' ')) + QStringLiteral("] [") + tag +
                   QStringLiteral("] ") + message;
    if (details) {
        line += QStringLiteral("\n  ") + *details;
    }
    return line;
}

} // namespace qv
