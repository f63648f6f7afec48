/*
 * Shares a text by e-mail through one shared service that tests can replace. The real one first
 * saves the text to a temporary file, then tries xdg-email with that file attached, and last a
 * mailto: URL that asks the user to attach it. An exception leaves share() when the file cannot be
 * written or when neither way starts.
 */
#include "core/platform/share_service.h"
#include "core/platform/instance_slot.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>
#include <stdexcept>

namespace qv {

namespace {

// Both parts are percent-encoded so that their own characters cannot end a field: "a & b" becomes
// "a%20%26%20b".
QUrl mailtoUrl(const QString& body, const QString& subject) {
    return QUrl::fromEncoded("mailto:?subject=" + QUrl::toPercentEncoding(subject) +
                             "&body=" + QUrl::toPercentEncoding(body));
}

// A name of its own per share, so a mail program still reading an earlier file keeps it whole.
QString sharedFilePath(const QString& subject) {
    QString stem = subject.toLower();
    // Each run of other characters becomes one underscore, which also keeps path separators out of
    // the name: "App Log: 2" gives "app_log_2".
    stem.replace(QRegularExpression(QStringLiteral("[^a-z0-9]+")), QStringLiteral("_"));
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss_zzz"));
    return QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation))
        .filePath(QStringLiteral("%1_%2.txt").arg(stem, stamp));
}

QString writeSharedFile(const QString& text, const QString& subject) {
    const QString path = sharedFilePath(subject);
    QSaveFile file(path);
    // QSaveFile puts the file at its path only on commit, so a failed write leaves no partial text
    // there.
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit()) {
        throw std::runtime_error(QStringLiteral("The text to share could not be written to %1: %2")
                                     .arg(QDir::toNativeSeparators(path), file.errorString())
                                     .toStdString());
    }
    return path;
}

} // namespace

ShareService& ShareService::instance() {
    auto& service = instanceSlot<ShareService>();
    if (!service) {
        service = std::make_shared<SystemShareService>();
    }
    return *service;
}

void ShareService::setInstanceForTesting(std::shared_ptr<ShareService> service) {
    instanceSlot<ShareService>() = std::move(service);
}

QCoro::Task<> SystemShareService::share(QString text, QString subject) {
    const QString path = writeSharedFile(text, subject);
    const QString fileName = QFileInfo(path).fileName();
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
    // True means that the tool was started, not that a message opened. The mailto: way below
    // serves a missing tool or a failed start.
    if (!tool.isEmpty() &&
        QProcess::startDetached(tool, {QStringLiteral("--subject"), subject, QStringLiteral("--body"),
                                       QStringLiteral("%1 is attached.").arg(fileName),
                                       QStringLiteral("--attach"), path})) {
        co_return;
    }
    const QString shown = QDir::toNativeSeparators(path);
    if (!QDesktopServices::openUrl(
            mailtoUrl(QStringLiteral("The text was saved to %1; please attach that file.").arg(shown), subject))) {
        // The message names the path, so the user can still reach the saved text.
        throw std::runtime_error(
            QStringLiteral("No e-mail program was found (xdg-email is not installed); the text was saved to %1")
                .arg(shown)
                .toStdString());
    }
}

QCoro::Task<> FakeShareService::share(QString text, QString subject) {
    // Recorded before the failure, so failed calls are listed too.
    calls.append({text, subject});
    if (fail) {
        throw std::runtime_error("No program is available to open an e-mail message");
    }
    co_return;
}

} // namespace qv
