#include "startup.h"

#include "core/app/app_identity.h"
#include "core/async/spawn.h"
#include "core/logging/app_logger.h"
#include "vistrel/client/plugin_host.h"
#include "vistrel/client/plugin_messenger.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>

namespace {

QLabel* centred(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

QCoro::Task<> start(QPointer<QMainWindow> window) {
    const qv::StartupOutcome outcome = co_await qv::appMain();
    if (!window) {
        co_return;
    }
    if (!outcome.ok) {
        window->setCentralWidget(centred(QStringLiteral("Quarvel could not start (%1):\n%2")
                                             .arg(outcome.failedStep, outcome.reason),
                                         window));
    } else {
        window->setCentralWidget(centred(QStringLiteral("Quarvel"), window));
    }
    window->resize(1280, 720);
    window->show();
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    qv::applyApplicationIdentity();
    QApplication::setApplicationDisplayName(QStringLiteral("Quarvel"));
    qv::AppLogger::installZoneHandler();

    qv::PluginHost pluginHost;
    pluginHost.load();
    qv::setDefaultPluginMessenger(&pluginHost);

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Quarvel"));
    qv::spawn(start(&window));
    const int status = QApplication::exec();
    qv::setDefaultPluginMessenger(nullptr);
    return status;
}
