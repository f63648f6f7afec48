/*
 * Carries messages from the owner's thread to plug-in code on a second thread and brings the
 * replies back. The send method numbers a message, files a PendingReply under that number and
 * suspends; dispatch then runs on the plug-in thread, and the registrar's reply callback posts
 * deliver, which resumes the coroutine. Nothing locks pending_ and nextId_, so send belongs on the
 * owner's thread. Registration goes through the same queue as the messages, so a plug-in is
 * registered before any message sent after it.
 */
#include "vistrel/client/plugin_host.h"

#include "core/logging/app_logger.h"

#include "vistrel/client/host_registrar.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QThread>
#include <QtGlobal>
#include <coroutine>

namespace qv {

// The reply of one message, and the coroutine waiting for it.
struct PluginHost::PendingReply {
    QByteArray reply;
    bool done = false;
    std::coroutine_handle<> waiter;

    // The reply is stored before resuming, since the waiter reads it at once, and waiter is
    // cleared so the handle cannot be resumed twice. The caller must hold its own reference to
    // this object, because the resumed frame may drop the one it has.
    void complete(QByteArray bytes) {
        reply = std::move(bytes);
        done = true;
        if (auto handle = std::exchange(waiter, {})) {
            handle.resume();
        }
    }
};

// Holds a plain pointer: the waiting frame keeps the reply alive, and a trivially destructible
// awaiter keeps clear of g++ 12's faults with temporaries in co_await.
struct PluginHost::ReplyAwaiter {
    PendingReply* pending;

    bool await_ready() const noexcept { return pending->done; }
    void await_suspend(std::coroutine_handle<> handle) noexcept { pending->waiter = handle; }
    void await_resume() const noexcept {}
};

PluginHost::PluginHost(QObject* parent)
    : QObject(parent)
    , thread_(std::make_unique<QThread>())
    , threadContext_(std::make_unique<QObject>()) {
    // The callback may run on the plug-in thread; the queued call moves the reply to the host's
    // thread, where pending_ is used.
    registrar_ = std::make_unique<HostRegistrar>([this](quint64 id, QByteArray reply) {
        QMetaObject::invokeMethod(
            this, [this, id, reply = std::move(reply)]() mutable { deliver(id, std::move(reply)); },
            Qt::QueuedConnection);
    });
    thread_->setObjectName(QStringLiteral("vistrel plug-ins"));
    threadContext_->moveToThread(thread_.get());
    thread_->start();
}

PluginHost::~PluginHost() {
    // Set first, so messages still queued skip dispatch, and a coroutine resumed below that calls
    // send gets an empty reply at once instead of waiting for a stopped thread.
    stopping_ = true;
    // Queued behind every message, and quitting from inside so none of them is cut off.
    runOnPluginThread([this] {
        registrar_.reset();
        QThread::currentThread()->quit();
    });
    thread_->wait();
    // The library stays loaded: code of it may still sit in the process's exit handlers.
    auto open = std::move(pending_);
    // The loop runs over the moved-out map, so resumed coroutines cannot disturb it. A reply
    // posted during the wait is not delivered any more, and its message is answered empty here
    // too.
    for (auto& [id, pending] : open) {
        pending->complete({});
    }
}

QString PluginHost::defaultLibraryPath() {
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("vistrel_plugin"));
}

bool PluginHost::load(const QString& libraryPath) {
    auto library = std::make_unique<QLibrary>(libraryPath);
    if (!library->load()) {
        AppLogger::warning(QStringLiteral("Plugin"), QStringLiteral("Plug-in library not loaded: ") + libraryPath,
                           library->errorString());
        return false;
    }
    const auto registerFunction =
        reinterpret_cast<VistrelPluginRegisterFunction>(library->resolve(VISTREL_PLUGIN_REGISTER_SYMBOL));
    if (!registerFunction) {
        AppLogger::warning(QStringLiteral("Plugin"),
                           QStringLiteral("Plug-in library has no %1: %2")
                               .arg(QLatin1String(VISTREL_PLUGIN_REGISTER_SYMBOL), library->fileName()),
                           library->errorString());
        library->unload();
        return false;
    }
    library_ = std::move(library);
    registerPlugin(registerFunction);
    return true;
}

void PluginHost::registerPlugin(VistrelPluginRegisterFunction registerFunction) {
    runOnPluginThread([this, registerFunction] { registerFunction(registrar_->handle()); });
}

QCoro::Task<QByteArray> PluginHost::send(QString channel, QByteArray message) {
    auto pending = std::make_shared<PendingReply>();
    if (stopping_) {
        co_return QByteArray();
    }
    const quint64 id = nextId_++;
    // Filed before the work is posted, so deliver finds the entry however fast the reply comes.
    pending_.emplace(id, pending);
    runOnPluginThread([this, id, channel = channel.toStdString(), message = std::move(message)] {
        // A skipped message keeps its entry, which the destructor then answers.
        if (!stopping_) {
            registrar_->dispatch(id, channel, message);
        }
    });
    co_await ReplyAwaiter{pending.get()};
    co_return std::move(pending->reply);
}

void PluginHost::runOnPluginThread(std::function<void()> work) {
    QMetaObject::invokeMethod(threadContext_.get(), std::move(work), Qt::QueuedConnection);
}

void PluginHost::deliver(quint64 id, QByteArray reply) {
    const auto it = pending_.find(id);
    if (it == pending_.end()) {
        return;
    }
    // Taken out of the map before resuming, as the coroutine may send again; the local reference
    // keeps the object alive through complete.
    auto pending = std::move(it->second);
    pending_.erase(it);
    pending->complete(std::move(reply));
}

} // namespace qv
