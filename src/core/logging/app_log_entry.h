#pragma once

#include "core/time/date_time.h"

#include <QString>

#include <optional>

namespace qv {

// In rank order.
enum class AppLogLevel { debug, info, warning, error };

QString appLogLevelName(AppLogLevel level); // "DEBUG", "INFO", "WARNING", "ERROR"

struct AppLogEntry {
    DateTime timestamp;
    AppLogLevel level = AppLogLevel::info;
    QString tag;
    QString message;
    std::optional<QString> details;

    // "[<ISO time>] [<LEVEL padded to 7>] [<tag>] <message>", then "\n  <details>" when there are details
    // (also when they are empty).
    QString toLogLine() const;

    bool operator==(const AppLogEntry&) const = default;
};

} // namespace qv
