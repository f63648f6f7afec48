/*
 * Shares one TLS port between HTTP and two WebSocket hubs. A client first posts to a hub's
 * negotiate path, and negotiate() stores a new token in tokens_ with the hub and connection id.
 * The client then opens a WebSocket with that token as its id query value: route() waits for the
 * request line, decide() picks HTTP or the WebSocket server, and onUpgraded() trades the token for
 * a place in the hub. An accepted token is erased, so it opens one connection.
 */
#include "standin_backend/hub/standin_hubs.h"

#include "standin_backend/hub/standin_hub.h"

#include <QSslSocket>
#include <QUrlQuery>
#include <QUuid>
#include <QWebSocket>

namespace qv::standin {
namespace {

// Once this many bytes are waiting without a line end, the choice is made on what is there, so an
// endless line cannot hold it up.
constexpr qsizetype kMaxRequestLine = 8 * 1024;
const QString kNegotiateSuffix = QStringLiteral("/negotiate");

// Id128 gives 32 hex digits without braces or dashes, which need no escaping in a query.
QString newId() {
    return QUuid::createUuid().toString(QUuid::Id128);
}

// "GET /RUKWS/hubs/presence?id=... HTTP/1.1" -> "/RUKWS/hubs/presence" for a GET, else "".
QString upgradePath(const QByteArray& requestLine) {
    // trimmed() removes the carriage return that is left after splitting at the line feed.
    const QList<QByteArray> parts = requestLine.trimmed().split(' ');
    if (parts.size() != 3 || parts.at(0) != "GET") {
        return {};
    }
    return QUrl(QString::fromLatin1(parts.at(1))).path();
}

} // namespace

StandinHubs::StandinHubs(QObject* parent)
    : QObject(parent)
    , presence_(std::make_unique<StandinHub>(QStringLiteral("/RUKWS/hubs/presence")))
    , chat_(std::make_unique<StandinHub>(QStringLiteral("/RUKWS/hubs/chat")))
    // TLS is already done by the listener; this server only speaks WebSocket over the decrypted socket.
    , server_(QStringLiteral("quarvel-standin"), QWebSocketServer::NonSecureMode) {
    connect(&server_, &QWebSocketServer::newConnection, this, &StandinHubs::onUpgraded);
}

StandinHubs::~StandinHubs() = default;

void StandinHubs::route(QSslSocket* socket, HttpHandOff toHttp) {
    socket->setParent(this);
    // If the request line is already buffered, waiting for another readyRead could take forever.
    if (socket->canReadLine() || socket->bytesAvailable() >= kMaxRequestLine) {
        decide(socket, toHttp);
        return;
    }
    // The slot has to cut its own connection, whose handle exists only after connect() returns;
    // the shared pointer lets it read the handle later.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(socket, &QSslSocket::readyRead, this, [this, socket, toHttp, connection] {
        if (socket->canReadLine() || socket->bytesAvailable() >= kMaxRequestLine) {
            // Cut before the hand-over, or later data would route a socket that now belongs to
            // HTTP or to a hub.
            disconnect(*connection);
            decide(socket, toHttp);
        }
    });
}

void StandinHubs::decide(QSslSocket* socket, const HttpHandOff& toHttp) {
    // peek() leaves the bytes in the socket, so whichever side takes over reads the request from
    // its start.
    const QByteArray firstLine = socket->peek(kMaxRequestLine).split('\n').value(0);
    if (hubForPath(upgradePath(firstLine)) == nullptr) {
        toHttp(socket);
        return;
    }
    // The WebSocket server reads the upgrade request itself, so nothing has been consumed.
    server_.handleConnection(socket);
}

std::optional<StandinReply> StandinHubs::negotiate(const HttpRequest& request) {
    const QString path = QUrl(QString::fromLatin1(request.target)).path();
    if (request.method != "POST" || !path.endsWith(kNegotiateSuffix)) {
        return std::nullopt;
    }
    // "/RUKWS/hubs/chat/negotiate" becomes "/RUKWS/hubs/chat", which is then matched exactly.
    StandinHub* hub = hubForPath(path.chopped(kNegotiateSuffix.size()));
    if (hub == nullptr) {
        return std::nullopt;
    }
    // Counted before the refusal check, so refused attempts show up in negotiateCount() too.
    hub->countNegotiate();
    if (hub->refusesConnections()) {
        return StandinReply::text("hub unavailable", 503);
    }
    const QString connectionId = newId();
    const QString token = newId();
    tokens_.insert(token, {hub, connectionId});
    ordered_json body = ordered_json::object();
    body["negotiateVersion"] = 1;
    body["connectionId"] = connectionId;
    body["connectionToken"] = token;
    body["availableTransports"] = ordered_json::array(
        {{{"transport", "WebSockets"}, {"transferFormats", ordered_json::array({"Text", "Binary"})}}});
    return StandinReply::json(body);
}

StandinHub* StandinHubs::hubForPath(const QString& path) const {
    if (path == presence_->path()) {
        return presence_.get();
    }
    if (path == chat_->path()) {
        return chat_.get();
    }
    return nullptr;
}

void StandinHubs::onUpgraded() {
    // Takes whatever is pending, not just one socket per signal.
    while (server_.hasPendingConnections()) {
        std::unique_ptr<QWebSocket> socket(server_.nextPendingConnection());
        const QUrl url = socket->requestUrl();
        const QString token = QUrlQuery(url).queryItemValue(QStringLiteral("id"), QUrl::FullyDecoded);
        const auto issued = tokens_.constFind(token);
        // A token is tied to the hub that issued it: used on the other hub's path it is refused,
        // yet stays valid for its own.
        if (issued == tokens_.constEnd() || issued->hub != hubForPath(url.path())) {
            socket->close(QWebSocketProtocol::CloseCodePolicyViolated,
                          QStringLiteral("unknown connection token"));
            // Deletion waits for the event loop instead of happening at the end of this scope,
            // right after the close was started.
            socket.release()->deleteLater();
            continue;
        }
        // Copied first because erase() invalidates the iterator.
        const Issued target = *issued;
        tokens_.erase(issued);
        target.hub->adopt(std::move(socket), target.connectionId);
    }
}

} // namespace qv::standin
