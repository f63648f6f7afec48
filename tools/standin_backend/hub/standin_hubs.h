#pragma once

#include "standin_backend/http_request_parser.h"
#include "standin_backend/standin_reply.h"

#include <QHash>
#include <QObject>
#include <QWebSocketServer>
#include <functional>
#include <memory>
#include <optional>

class QSslSocket;

namespace qv::standin {

class StandinHub;

// The stand-in's hubs ("/RUKWS/hubs/presence" and "/RUKWS/hubs/chat") on the back end's own TLS
// port: it answers their negotiate requests and takes over the sockets that ask for a WebSocket
// upgrade of a hub path; every other connection goes on to HTTP.
class StandinHubs : public QObject {
    Q_OBJECT
public:
    using HttpHandOff = std::function<void(QSslSocket*)>;

    explicit StandinHubs(QObject* parent = nullptr);
    ~StandinHubs() override;

    StandinHub& presence() { return *presence_; }
    StandinHub& chat() { return *chat_; }

    // Looks at the request line of a fresh connection (without consuming it) and routes it.
    void route(QSslSocket* socket, HttpHandOff toHttp);
    // The answer to a hub's negotiate request; nullopt for any other request.
    std::optional<StandinReply> negotiate(const HttpRequest& request);

private:
    struct Issued {
        StandinHub* hub = nullptr;
        QString connectionId;
    };

    void decide(QSslSocket* socket, const HttpHandOff& toHttp);
    StandinHub* hubForPath(const QString& path) const;
    void onUpgraded();

    std::unique_ptr<StandinHub> presence_;
    std::unique_ptr<StandinHub> chat_;
    QWebSocketServer server_;
    QHash<QString, Issued> tokens_; // connection token -> hub, until the socket arrives
};

} // namespace qv::standin
