#pragma once

#include "vistrel/client/plugin_messenger.h"
#include "vistrel/host/vistrel_plugin_api.h"

#include <QObject>
#include <QString>
#include <atomic>
#include <map>
#include <memory>

class QLibrary;
class QThread;

namespace qv {

class HostRegistrar;

// The runner's plug-in host. Plug-ins are registered on, and every message is handled on, one
// dedicated plug-in thread, one at a time in the order sent; replies come back on the thread that
// owns the host (the UI thread), so blocking plug-in work never stalls the screens. A message that
// no plug-in handles is answered empty, which the channel client raises as a missing plug-in.
class PluginHost : public QObject, public PluginMessenger {
    Q_OBJECT
public:
    explicit PluginHost(QObject* parent = nullptr);
    // Drops messages not yet started, waits for the running one, destroys the registrar (and with it
    // the plug-ins) on the plug-in thread, and answers what is still open empty.
    ~PluginHost() override;

    // "vistrel_plugin" beside the executable, in the platform's library naming.
    static QString defaultLibraryPath();

    // Loads a plug-in library and queues its registration. A missing or broken library is logged and
    // gives false; the host then keeps answering every message empty.
    bool load(const QString& libraryPath = defaultLibraryPath());
    // Queues the registration of a plug-in linked into this program.
    void registerPlugin(VistrelPluginRegisterFunction registerFunction);

    QCoro::Task<QByteArray> send(QString channel, QByteArray message) override;

private:
    struct PendingReply;
    struct ReplyAwaiter;

    void runOnPluginThread(std::function<void()> work);
    void deliver(quint64 id, QByteArray reply);

    std::unique_ptr<QThread> thread_;
    std::unique_ptr<QObject> threadContext_;
    std::unique_ptr<HostRegistrar> registrar_;
    std::unique_ptr<QLibrary> library_;
    std::map<quint64, std::shared_ptr<PendingReply>> pending_;
    quint64 nextId_ = 1;
    std::atomic<bool> stopping_{false};
};

} // namespace qv
