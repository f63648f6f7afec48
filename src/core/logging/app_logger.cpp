/*
 * Puts each entry first in the in-memory list and then, while a file is open, in the log file,
 * which is moved aside before it outgrows its limit. The open file and its byte count are one
 * state for the whole process. Until init() has opened the file, or after an open has failed,
 * entries reach the list alone. The export is built from that list, so it lacks the start lines
 * and whatever has dropped off the list.
 */
#include "core/logging/app_logger.h"

#include "core/app/app_identity.h"
#include "core/async/spawn.h"
#include "core/logging/app_log_notifier.h"
#include "core/storage/file_modes.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <memory>

namespace qv {

namespace {

struct LogFile {
    std::unique_ptr<QFile> file;
    // Counted up with each write, from the length found on opening, so that the rotation check
    // need not ask the file.
    qint64 size = 0;
};

LogFile& logFile() {
    static LogFile f;
    return f;
}

// The log takes the new file over only when both opening it and restricting it succeed; on failure
// it is left as it was.
bool openForAppend(LogFile& log, const QString& path) {
    auto file = std::make_unique<QFile>(path);
    // The log names users and devices: owner-only, as the boxes.
    if (!file->open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text) || !file->setPermissions(kOwnerOnly)) {
        qWarning().noquote() << "AppLogger.init failed:" << file->errorString();
        return false;
    }
    log.size = file->size();
    log.file = std::move(file);
    return true;
}

// Keeps one previous file beside the current one, so the log cannot fill the disk.
void rotateIfFull(LogFile& log, qint64 incoming) {
    // A text that brings the file to exactly 10485760 bytes still fits, one byte more rotates. An
    // empty file is not rotated, so a single text above the limit is written whole and does not
    // push out the backup.
    if (!log.file || log.size + incoming <= AppLogger::kRotateAtBytes || log.size == 0) {
        return;
    }
    // Taken before the reset, which destroys the object that knows the name and closes the file
    // ahead of the rename.
    const QString path = log.file->fileName();
    log.file.reset();
    const QString backup = path + QStringLiteral(".1");
    // QFile::rename does not overwrite, so the older backup has to go first.
    QFile::remove(backup);
    QFile::rename(path, backup);
    openForAppend(log, path);
}

void appendToFile(const QString& text) {
    LogFile& log = logFile();
    if (!log.file) {
        return;
    }
    const QByteArray bytes = text.toUtf8();
    rotateIfFull(log, bytes.size());
    // Checked again because rotation closes the file and may fail to reopen it.
    if (!log.file) {
        return;
    }
    log.file->write(bytes);
    // Hands the text to the system at once, so it does not sit in the buffer if the process dies.
    log.file->flush();
    log.size += bytes.size();
}

QString exportTime(const DateTime& t) { return t.toIso8601().replace(QLatin1Char('T'), QLatin1Char(' ')); }

} // namespace

QString AppLogger::logFilePath() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/quarvel_app.log");
}

void AppLogger::init() {
    LogFile& log = logFile();
    // A repeated call closes the earlier file first; if a later step fails, logging goes on in
    // memory only.
    log.file.reset();
    const QString path = logFilePath();
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        qWarning().noquote() << "AppLogger.init failed: cannot create" << QFileInfo(path).absolutePath();
        return;
    }
    if (!openForAppend(log, path)) {
        return;
    }
    // Goes straight to the file, so the list holds no entry for it.
    appendToFile(QStringLiteral("\n--- App started ") + DateTime::now().toIso8601() + QStringLiteral(" (v") +
                 QString::fromLatin1(kAppVersion) + QStringLiteral(") ---\n"));
}

void AppLogger::write(AppLogLevel level, const QString& tag, const QString& message, std::optional<QString> details) {
    AppLogEntry entry{DateTime::now(), level, tag, message, std::move(details)};
    AppLogNotifier::instance().addEntry(entry);
    appendToFile(entry.toLogLine() + QLatin1Char('\n'));
}

void AppLogger::info(const QString& tag, const QString& message, std::optional<QString> details) {
    write(AppLogLevel::info, tag, message, std::move(details));
}

void AppLogger::warning(const QString& tag, const QString& message, std::optional<QString> details) {
    write(AppLogLevel::warning, tag, message, std::move(details));
}

void AppLogger::error(const QString& tag, const QString& message, std::optional<QString> details) {
    write(AppLogLevel::error, tag, message, std::move(details));
}

QString AppLogger::buildExportText() {
    QString out;
    out += QStringLiteral("QUARVEL APP LOG\n");
    out += QStringLiteral("Exported : ") + exportTime(DateTime::now()) + QLatin1Char('\n');
    out += QStringLiteral("Version  : ") + QString::fromLatin1(kAppVersion) + QLatin1Char('\n');
    out += QString(60, QLatin1Char('=')) + QLatin1Char('\n');
    out += QLatin1Char('\n');
    // Follows the list's order, so the newest entry comes first.
    for (const AppLogEntry& entry : AppLogNotifier::instance().entries()) {
        out += entry.toLogLine() + QLatin1Char('\n');
        out += QLatin1Char('\n');
    }
    return out;
}

void AppLogger::installZoneHandler() {
    setUncaughtErrorHandler([](const QString& message, const QString& details) {
        error(QStringLiteral("Zone"), message, details);
        qWarning().noquote() << "Uncaught error:" << message << '\n' << details;
    });
}

void AppLogger::resetInstanceForTesting() {
    logFile().file.reset();
    logFile().size = 0;
    AppLogNotifier::instance().clearAll();
}

} // namespace qv
