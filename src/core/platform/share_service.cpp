#include "core/platform/share_service.h"
#include "core/platform/instance_slot.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <stdexcept>

namespace qv {

namespace {

QUrl mailtoUrl(const QString& text, const QString& subject) {
    return QUrl::fromEncoded("mailto:?subject=" + QUrl::toPercentEncoding(subject) +
                             "&body=" + QUrl::toPercentEncoding(text));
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
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
    if (!tool.isEmpty() && QProcess::startDetached(tool, {QStringLiteral("--subject"), subject,
                                                          QStringLiteral("--body"), text})) {
        co_return;
    }
    if (!QDesktopServices::openUrl(mailtoUrl(text, subject))) {
        throw std::runtime_error("No program is available to open an e-mail message");
    }
}

QCoro::Task<> FakeShareService::share(QString text, QString subject) {
    calls.append({text, subject});
    if (fail) {
        throw std::runtime_error("No program is available to open an e-mail message");
    }
    co_return;
}

} // namespace qv
