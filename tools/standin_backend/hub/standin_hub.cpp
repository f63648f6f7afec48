/*
 * Keeps the clients of one hub path, logs what they invoke and decides how an invocation
 * completes. adopt() wraps a new socket in a client, which reports back through clientReady() once
 * its handshake is done and through received() for its invocations. Broadcasts and the client
 * count cover clients that finished the handshake, while dropAll() also takes those that have not.
 */
#include "standin_backend/hub/standin_hub.h"

#include "standin_backend/hub/standin_hub_client.h"

#include <QWebSocket>

namespace qv::standin {

StandinHub::StandinHub(QString path, QObject* parent)
    : QObject(parent)
    , path_(std::move(path)) {
    // Invocation times are milliseconds since this hub was made.
    clock_.start();
}

StandinHub::~StandinHub() = default;

void StandinHub::setReaction(const QString& target, Reaction reaction) {
    reactions_.insert(target, std::move(reaction));
}

void StandinHub::setCompletionError(const QString& target, std::optional<QString> error) {
    if (error) {
        completionErrors_.insert(target, *error);
    } else {
        completionErrors_.remove(target);
    }
}

void StandinHub::setRefuseConnections(bool refuse) {
    refuse_ = refuse;
}

void StandinHub::invokeAll(const QString& target, ordered_json arguments) {
    for (StandinHubClient* client : readyClients()) {
        client->invoke(target, arguments);
    }
}

void StandinHub::sendRawToAll(const QByteArray& text) {
    for (StandinHubClient* client : readyClients()) {
        client->sendRaw(text);
    }
}

void StandinHub::closeAll(std::optional<QString> error, bool allowReconnect) {
    for (StandinHubClient* client : readyClients()) {
        client->closeWithMessage(error, allowReconnect);
    }
}

void StandinHub::dropAll() {
    // The loop runs over a copy because drop() emits ended before it returns, and that removes the
    // client from clients_.
    for (StandinHubClient* client : QList<StandinHubClient*>(clients_)) {
        client->drop();
    }
}

QStringList StandinHub::invokedTargets() const {
    QStringList out;
    for (const StandinHubInvocation& invocation : invocations_) {
        out.append(invocation.target);
    }
    return out;
}

int StandinHub::clientCount() const {
    return static_cast<int>(readyClients().size());
}

void StandinHub::adopt(std::unique_ptr<QWebSocket> socket, const QString& connectionId) {
    auto* client = new StandinHubClient(std::move(socket), connectionId, *this); // child of this hub
    clients_.append(client);
    // A client emits ended before it schedules its own deletion, so clients_ holds no pointer to a
    // deleted client.
    connect(client, &StandinHubClient::ended, this, [this, client] {
        clients_.removeOne(client);
        emit clientsChanged();
    });
}

void StandinHub::clientReady(StandinHubClient&) {
    ++handshakes_;
    emit clientsChanged();
}

// The order matters to scripts: the invocation is logged and signalled, then the reaction runs,
// and the completion error is looked up last. A reaction that calls setCompletionError() therefore
// changes the answer to the very invocation it is handling.
std::optional<QString> StandinHub::received(StandinHubClient& client, StandinHubInvocation invocation) {
    invocation.receivedAtMs = clock_.elapsed();
    invocations_.append(invocation);
    emit invocationReceived(invocation);
    if (const auto it = reactions_.constFind(invocation.target); it != reactions_.constEnd()) {
        // Called through a copy, since the reaction may replace its own entry with setReaction()
        // while it is running.
        const Reaction reaction = *it;
        reaction(client, invocation);
    }
    const auto error = completionErrors_.constFind(invocation.target);
    return error == completionErrors_.constEnd() ? std::nullopt : std::optional<QString>(*error);
}

QList<StandinHubClient*> StandinHub::readyClients() const {
    QList<StandinHubClient*> out;
    for (StandinHubClient* client : clients_) {
        if (client->isReady()) {
            out.append(client);
        }
    }
    return out;
}

} // namespace qv::standin
