#pragma once

#include "core/logging/app_log_entry.h"

#include <QList>
#include <QString>

#include <optional>

namespace qv {

class AppLogNotifier;

// The application log: every entry goes to the in-memory list (newest first, 500 at most) and, once
// init() has opened it, to "quarvel_app.log" in the application-support folder. Writing never fails
// and never waits. Never log request bodies, PINs, passwords, tokens, keys or deciphered payloads.
class AppLogger {
public:
    static constexpr qint64 kRotateAtBytes = 10 * 1024 * 1024;

    // Opens the file for appending and writes the run's start line. A failure is printed to the
    // debug console and the log goes on in memory only.
    static void init();
    static void info(const QString& tag, const QString& message, std::optional<QString> details = std::nullopt);
    static void warning(const QString& tag, const QString& message, std::optional<QString> details = std::nullopt);
    static void error(const QString& tag, const QString& message, std::optional<QString> details = std::nullopt);

    static QString buildExportText();
    static QString logFilePath();

    // Routes errors that escape spawned tasks to the log under the tag "Zone" (and the debug console).
    static void installZoneHandler();

    // Closes the file and empties the list, so each test starts afresh.
    static void resetInstanceForTesting();

private:
    static void write(AppLogLevel level, const QString& tag, const QString& message, std::optional<QString> details);
};

} // namespace qv
