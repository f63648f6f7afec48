/*
 * Brings the client up, runs the event loop and takes things down again in a set order.
 * Process-wide services and the plugin host come first, then a spawned coroutine runs the start-up
 * steps and puts the resulting window into a variable that main owns.
 */
#include "core/app/app_identity.h"
#include "core/async/spawn.h"
#include "core/logging/app_logger.h"
#include "core/network/api_gateway.h"
#include "core/platform/freed_memory.h"
#include "core/utils/ccommon.h"
#include "my_app.h"
#include "session_wiring.h"
#include "startup.h"
#include "startup_probe.h"
#include "vistrel/client/plugin_host.h"
#include "vistrel/client/plugin_messenger.h"

#include <QApplication>
#include <memory>

namespace {

QCoro::Task<> start(std::unique_ptr<QWidget>& window) {
    const qv::StartupOutcome outcome = co_await qv::appMain();
    window = qv::buildRootWindow(outcome);
    // After a failed start-up the window is an error view, the cast gives null and no probe is
    // installed.
    if (auto* app = qobject_cast<qv::MyApp*>(window.get())) {
        qv::installStartupProbe(app->splash());
    }
    qv::showWindow(*window);
}

} // namespace

int main(int argc, char** argv) {
    qv::boundAllocatorPools(); // before any thread allocates
    QApplication app(argc, argv);
    qv::startPaintThreads();
    qv::applyApplicationIdentity();
    QApplication::setApplicationDisplayName(QStringLiteral("Quarvel"));
    // From here on an error that escapes a spawned task is logged under "Zone" and the client goes on.
    qv::AppLogger::installZoneHandler();
    qv::ApiGateway::setContext(qv::CCommon::gatewayContext());
    qv::wireSession();

    qv::PluginHost pluginHost;
    pluginHost.load();
    qv::setDefaultPluginMessenger(&pluginHost);

    std::unique_ptr<QWidget> window;
    // Runs start() only up to its first real wait; the rest continues inside exec().
    qv::spawn(start(window));
    const int status = QApplication::exec();
    // The window goes while the application, the plugin host and the messenger still exist.
    window.reset();
    // pluginHost is a local, so the global pointer is cleared before it is destroyed.
    qv::setDefaultPluginMessenger(nullptr);
    return status;
}
