#include "startup.h"

#include "core/deviceinfo/device_info.h"
#include "core/logging/app_logger.h"
#include "core/storage/box_store.h"
#include "core/storage/preferences_store.h"
#include "core/utils/ccommon.h"
#include "data/app_boxes.h"

#include <QDir>
#include <QSslConfiguration>
#include <QStandardPaths>

namespace qv {

namespace {

// Every HTTPS client of the process checks the server's chain of trust and host name.
void installCertificatePolicy() {
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    config.setPeerVerifyMode(QSslSocket::VerifyPeer);
    QSslConfiguration::setDefaultConfiguration(config);
}

StartupOutcome failed(const QString& step, const std::exception& e) {
    const QString reason = QString::fromUtf8(e.what());
    AppLogger::error(QStringLiteral("Zone"), reason, QStringLiteral("start-up step: ") + step);
    return {false, step, reason};
}

} // namespace

QCoro::Task<> loadConfig() {
    CCommon::deviceInfo = co_await getDeviceInfo();
    CCommon::deviceId = co_await getDeviceId();
    CCommon::ipAddress = co_await getIpAddress();
    CCommon::deviceSettingsCache = co_await CCommon::getDeviceSettings();
    CCommon::deviceScainInSettingsCache = co_await CCommon::getDeviceScainInSettings();
}

QCoro::Task<StartupOutcome> appMain() {
    installCertificatePolicy();
    QString step = QStringLiteral("application-support folder");
    try {
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        if (folder.isEmpty() || !QDir().mkpath(folder)) {
            throw std::runtime_error("the application-support folder cannot be created");
        }
        step = QStringLiteral("local storage");
        openAppBoxes(BoxStore::instance(), folder);
        step = QStringLiteral("log");
        AppLogger::init();
        step = QStringLiteral("preferences and device configuration");
        co_await PreferencesStore::getInstance();
        co_await loadConfig();
    } catch (const std::exception& e) {
        co_return failed(step, e);
    }
    co_return StartupOutcome{true, {}, {}};
}

} // namespace qv
