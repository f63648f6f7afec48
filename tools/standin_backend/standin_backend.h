#pragma once

#include "standin_backend/recorded_request.h"
#include "standin_backend/standin_reply.h"

#include <QHash>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QQueue>
#include <QSslCertificate>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QSslSocket;

namespace qv::standin {

class HttpConnection;
class StandinHubs;
class TlsListener;

struct StandinOptions {
    // Where the development CA and server certificate live. Empty: one temporary folder for the
    // whole process, so every stand-in of a test run shares one CA.
    QString certificateFolder;
    QString apiPath = QStringLiteral("/MobileApi/api");
    quint16 port = 0; // 0 picks a free port
};

// A back end on https://127.0.0.1:<port> for tests and local runs. It answers from scripts (per
// procedure, per path, a handler, a default) and records every request. Used from one thread; the
// scripts and the record are guarded so a test may read them from another.
class StandinBackend : public QObject {
    Q_OBJECT
public:
    // Answers a request no script matched; nullopt passes it on to the default reply.
    using Handler = std::function<std::optional<StandinReply>(const RecordedRequest&)>;

    explicit StandinBackend(StandinOptions options = {}, QObject* parent = nullptr);
    ~StandinBackend() override;

    // Makes or loads the certificates and starts listening. Throws std::runtime_error on failure.
    void start();

    quint16 port() const;
    QString apiPath() const { return options_.apiPath; }
    // "127.0.0.1:<port>": what the client keeps as its endpoint address.
    QString endpointAddress() const;
    // "https://127.0.0.1:<port>" followed by the API path.
    QString apiUrl() const;
    QSslCertificate caCertificate() const { return caCertificate_; }
    // The hubs ("/RUKWS/hubs/presence", "/RUKWS/hubs/chat") on the same port.
    StandinHubs& hubs() { return *hubs_; }
    QString caCertificatePath() const { return caCertificatePath_; }

    // Scripts. Paths are given below the API path ("/Authenticate/Login/"). A queued reply answers
    // once, in order, before the lasting one for the same key.
    void setReplyForProcedure(const QString& procedure, const StandinReply& reply);
    void queueReplyForProcedure(const QString& procedure, const StandinReply& reply);
    void setReplyForPath(const QString& route, const StandinReply& reply);
    void queueReplyForPath(const QString& route, const StandinReply& reply);
    void setHandler(Handler handler);
    void setDefaultReply(const StandinReply& reply);
    void clearScripts();

    QList<RecordedRequest> requests() const;
    // The requests to one route ("/Authenticate/Logout"), in arrival order.
    QList<RecordedRequest> requestsTo(const QString& route) const;
    qsizetype requestCount() const;
    void clearRequests();

    // Replies scripted with `hold` wait here until released (in arrival order). Returns how many.
    qsizetype heldCount() const;
    // HTTP connections accepted so far (hub connections not counted): a client that keeps its
    // connection alive opens one for many requests.
    qsizetype acceptedConnections() const;
    qsizetype releaseHeld();

signals:
    void requestReceived(const qv::standin::RecordedRequest& request);

private:
    struct Script {
        QQueue<StandinReply> queued;
        std::optional<StandinReply> lasting;
    };
    struct Held {
        QPointer<HttpConnection> connection;
        StandinReply reply;
    };

    void accept(QSslSocket* socket);
    void handle(HttpConnection* connection, const HttpRequest& request);
    StandinReply pickReply(const RecordedRequest& request);
    static std::optional<StandinReply> takeFrom(QHash<QString, Script>& scripts, const QString& key);

    StandinOptions options_;
    QString caCertificatePath_;
    QSslCertificate caCertificate_;
    std::unique_ptr<TlsListener> listener_;
    std::unique_ptr<StandinHubs> hubs_; // after the listener: ends first, with the sockets it took

    mutable QMutex mutex_;
    QHash<QString, Script> byProcedure_;
    QHash<QString, Script> byRoute_;
    Handler handler_;
    StandinReply defaultReply_;
    QList<RecordedRequest> requests_;
    QList<Held> held_;
    qsizetype acceptedConnections_ = 0;
};

} // namespace qv::standin
