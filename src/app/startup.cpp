#include "startup.h"

#include "core/async/spawn.h"
#include "core/deviceinfo/device_info.h"
#include "core/presence/device_presence_hub_service.h"
#include "core/logging/app_logger.h"
#include "core/network/certificate_policy.h"
#include "core/storage/box_store.h"
#include "core/storage/preferences_store.h"
#include "core/utils/ccommon.h"
#include "data/app_boxes.h"
#include "my_app.h"
#include "startup_error_view.h"
#include "widgets/notices/loading_overlay_style.h"
#include "widgets/window/window_close_guard.h"
#include "widgets/window/window_manager.h"

#include <QDir>
#include <QStandardPaths>
#include <QThreadPool>
#include <algorithm>
#include <latch>
#include <memory>

namespace qv {

namespace {

StartupOutcome failed(const QString& step, const std::exception& e) {
    const QString reason = QString::fromUtf8(e.what());
    AppLogger::error(QStringLiteral("Zone"), reason, QStringLiteral("start-up step: ") + step);
    return {false, step, reason};
}

QString applicationSupportFolder() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (folder.isEmpty() || !QDir().mkpath(folder)) {
        throw std::runtime_error("the application-support folder cannot be created");
    }
    return folder;
}

} // namespace

QCoro::Task<> loadConfig() {
    CCommon::deviceInfo = co_await getDeviceInfo();
    CCommon::deviceId = co_await getDeviceId();
    CCommon::ipAddress = co_await getIpAddress();
    CCommon::deviceSettingsCache = co_await CCommon::getDeviceSettings();
    CCommon::deviceScainInSettingsCache = co_await CCommon::getDeviceScainInSettings();
    // Not awaited: the hub reports its own failures and never holds up start-up.
    spawn(DevicePresenceHubService::instance().connect());
}

QCoro::Task<StartupOutcome> appMain() {
    installCertificatePolicy();
    // The immersive system-UI mode and the native start-up image have no desktop counterpart.
    QString step = QStringLiteral("application-support folder");
    try {
        const QString folder = applicationSupportFolder();
        step = QStringLiteral("local storage");
        openAppBoxes(BoxStore::instance(), folder);
        step = QStringLiteral("log");
        AppLogger::init();
        configEasyLoading();
        step = QStringLiteral("preferences and device configuration");
        // Both start at once (tasks run until their first wait) and are awaited together.
        QCoro::Task<PreferencesStore*> prefs = PreferencesStore::getInstance();
        QCoro::Task<> config = loadConfig();
        PreferencesStore* store = co_await std::move(prefs);
        Q_UNUSED(store);
        co_await std::move(config);
    } catch (const std::exception& e) {
        co_return failed(step, e);
    }
    co_return StartupOutcome{true, {}, {}};
}

void startPaintThreads() {
    QThreadPool* pool = QThreadPool::globalInstance();
    const int threads = std::max(1, pool->maxThreadCount());
    // Each task waits for all the others, so that each runs on a thread of its own rather than one
    // thread running them in turn.
    auto started = std::make_shared<std::latch>(threads);
    const auto waitForAll = [started] { started->arrive_and_wait(); };
    // The first thread starts the others: the UI thread starts only one.
    pool->start([pool, threads, waitForAll] {
        for (int i = 1; i < threads; ++i) {
            pool->start(waitForAll);
        }
        waitForAll();
    });
}

std::unique_ptr<QWidget> buildRootWindow(const StartupOutcome& outcome) {
    if (!outcome.ok) {
        return std::make_unique<StartupErrorView>(outcome);
    }
    return std::make_unique<MyApp>();
}

void showWindow(QWidget& window) {
    WindowCloseGuard::attach(&window);
    spawn(initWindowManager(&window));
}

} // namespace qv
