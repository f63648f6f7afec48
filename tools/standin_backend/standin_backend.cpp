/*
 * Runs a local TLS server that records requests and answers them from scripts. The listener passes
 * each encrypted socket to the hubs, which hand back the plain HTTP ones to be wrapped in a
 * connection object. Each HTTP request is then recorded, announced by signal, offered to the hubs
 * for negotiation and finally matched against the scripts; the reply goes out at once or waits in
 * a held list. Scripts, record, held replies and the connection count share one mutex, which is
 * released before calling handlers, emitting the signal or sending replies. The port and the CA
 * certificate are available only after start.
 */
#include "standin_backend/standin_backend.h"

#include "standin_backend/dev_certificates.h"
#include "standin_backend/http_connection.h"
#include "standin_backend/hub/standin_hubs.h"
#include "standin_backend/tls_listener.h"

#include <QMutexLocker>
#include <QSslConfiguration>
#include <QTemporaryDir>
#include <stdexcept>

namespace qv::standin {
namespace {

QString processCertificateFolder() {
    // A function-local static is created on the first call and removes its folder when the process
    // ends, so later calls get the same path.
    static QTemporaryDir folder;
    if (!folder.isValid()) {
        throw std::runtime_error("stand-in: no temporary folder for certificates");
    }
    return folder.path();
}

StandinReply unscripted() {
    return StandinReply::text("no reply scripted for this request", 404);
}

} // namespace

StandinBackend::StandinBackend(StandinOptions options, QObject* parent)
    : QObject(parent)
    , options_(std::move(options))
    , hubs_(std::make_unique<StandinHubs>())
    , defaultReply_(unscripted()) {}

// Defined here, where TlsListener and StandinHubs are complete types; the header only declares
// them, and unique_ptr needs the full type to delete.
StandinBackend::~StandinBackend() = default;

void StandinBackend::start() {
    const QString folder =
        options_.certificateFolder.isEmpty() ? processCertificateFolder() : options_.certificateFolder;
    const DevCertificates certificates = DevCertificates::loadOrCreate(folder);
    caCertificatePath_ = certificates.caCertificatePath;
    caCertificate_ = certificates.caCertificate;

    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    // The server's own certificate must come first in the chain, followed by its issuer.
    configuration.setLocalCertificateChain({certificates.serverCertificate, certificates.caCertificate});
    configuration.setPrivateKey(certificates.serverKey);
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone); // clients bring no certificate
    listener_ = std::make_unique<TlsListener>(configuration);
    connect(listener_.get(), &TlsListener::connectionReady, this, &StandinBackend::accept);
    if (!listener_->listen(options_.port)) {
        throw std::runtime_error("stand-in: cannot listen: " + listener_->errorString().toStdString());
    }
}

quint16 StandinBackend::port() const {
    // Asks the listener and not the options, because a configured 0 is replaced by the port
    // actually bound. Before start there is no listener and the result is 0.
    return listener_ ? listener_->port() : 0;
}

QString StandinBackend::endpointAddress() const {
    return QStringLiteral("127.0.0.1:%1").arg(port());
}

QString StandinBackend::apiUrl() const {
    return "https://" + endpointAddress() + options_.apiPath;
}

void StandinBackend::setReplyForProcedure(const QString& procedure, const StandinReply& reply) {
    QMutexLocker lock(&mutex_);
    // Replaces only the lasting reply; replies already queued for this procedure stay and are used
    // first.
    byProcedure_[procedure].lasting = reply;
}

void StandinBackend::queueReplyForProcedure(const QString& procedure, const StandinReply& reply) {
    QMutexLocker lock(&mutex_);
    byProcedure_[procedure].queued.enqueue(reply);
}

void StandinBackend::setReplyForPath(const QString& route, const StandinReply& reply) {
    QMutexLocker lock(&mutex_);
    byRoute_[route].lasting = reply;
}

void StandinBackend::queueReplyForPath(const QString& route, const StandinReply& reply) {
    QMutexLocker lock(&mutex_);
    byRoute_[route].queued.enqueue(reply);
}

void StandinBackend::setHandler(Handler handler) {
    QMutexLocker lock(&mutex_);
    handler_ = std::move(handler);
}

void StandinBackend::setDefaultReply(const StandinReply& reply) {
    QMutexLocker lock(&mutex_);
    defaultReply_ = reply;
}

// Restores the initial 404 default as well. The request record and the held replies are left
// alone.
void StandinBackend::clearScripts() {
    QMutexLocker lock(&mutex_);
    byProcedure_.clear();
    byRoute_.clear();
    handler_ = nullptr;
    defaultReply_ = unscripted();
}

QList<RecordedRequest> StandinBackend::requests() const {
    QMutexLocker lock(&mutex_);
    return requests_;
}

QList<RecordedRequest> StandinBackend::requestsTo(const QString& route) const {
    QMutexLocker lock(&mutex_);
    QList<RecordedRequest> found;
    for (const RecordedRequest& request : requests_) {
        if (request.route == route) {
            found << request;
        }
    }
    return found;
}

qsizetype StandinBackend::requestCount() const {
    QMutexLocker lock(&mutex_);
    return requests_.size();
}

void StandinBackend::clearRequests() {
    QMutexLocker lock(&mutex_);
    requests_.clear();
}

qsizetype StandinBackend::heldCount() const {
    QMutexLocker lock(&mutex_);
    return held_.size();
}

// Takes the whole list under the lock but sends after releasing it, since the mutex is not
// recursive and code reached from a reply might call back into this object. The count returned
// includes items whose connection has gone meanwhile.
qsizetype StandinBackend::releaseHeld() {
    QList<Held> released;
    {
        QMutexLocker lock(&mutex_);
        released.swap(held_);
    }
    for (const Held& item : released) {
        // The QPointer turns null once the connection is deleted, so a client that left while its
        // reply was held is skipped.
        if (item.connection) {
            item.connection->reply(item.reply);
        }
    }
    return released.size();
}

qsizetype StandinBackend::acceptedConnections() const {
    QMutexLocker lock(&mutex_);
    return acceptedConnections_;
}

void StandinBackend::accept(QSslSocket* socket) {
    // Hub upgrades go to the hubs; the rest is HTTP. A connection is parented to this object and
    // deletes itself when the peer goes.
    hubs_->route(socket, [this](QSslSocket* http) {
        {
            QMutexLocker lock(&mutex_);
            ++acceptedConnections_;
        }
        new HttpConnection(
            http, [this](HttpConnection* c, const HttpRequest& request) { handle(c, request); }, this);
    });
}

void StandinBackend::handle(HttpConnection* connection, const HttpRequest& request) {
    const RecordedRequest recorded = RecordedRequest::fromHttp(request, options_.apiPath);
    {
        // Recording comes before any reply, so a client that has its answer can count on the
        // request being in the record. The lock ends before the signal so that a directly
        // connected slot may call requests().
        QMutexLocker lock(&mutex_);
        requests_.append(recorded);
    }
    emit requestReceived(recorded);
    // Negotiation requests are recorded too, but answered before the scripts are consulted, so
    // they use up no queued reply.
    if (auto negotiated = hubs_->negotiate(request)) {
        connection->reply(*negotiated);
        return;
    }
    StandinReply reply = pickReply(recorded);
    if (reply.hold) {
        // Cleared so that the stored copy goes out as an ordinary reply on release.
        reply.hold = false;
        QMutexLocker lock(&mutex_);
        held_.append({connection, reply});
        return;
    }
    connection->reply(reply);
}

// The caller must hold the mutex, as a queued reply is removed here. With A and B queued and L
// lasting, successive calls give A, B, L, L. Without a lasting reply, an exhausted queue gives
// nullopt and the search moves on.
std::optional<StandinReply> StandinBackend::takeFrom(QHash<QString, Script>& scripts, const QString& key) {
    const auto it = scripts.find(key);
    if (it == scripts.end()) {
        return std::nullopt;
    }
    if (!it->queued.isEmpty()) {
        return it->queued.dequeue();
    }
    return it->lasting;
}

// The order is procedure, route, handler, default, and the first match ends the search. A request
// matched by its procedure therefore leaves the replies queued for its route untouched.
StandinReply StandinBackend::pickReply(const RecordedRequest& request) {
    Handler handler;
    {
        QMutexLocker lock(&mutex_);
        if (request.envelopeDecoded) {
            if (auto reply = takeFrom(byProcedure_, request.procedure)) {
                return *reply;
            }
        }
        if (auto reply = takeFrom(byRoute_, request.route)) {
            return *reply;
        }
        // Copied under the lock, so replacing or clearing the handler from another thread does not
        // affect the call below.
        handler = handler_;
    }
    // Outside the lock: a handler may read the record.
    if (handler) {
        if (auto reply = handler(request)) {
            return *reply;
        }
    }
    QMutexLocker lock(&mutex_);
    return defaultReply_;
}

} // namespace qv::standin
