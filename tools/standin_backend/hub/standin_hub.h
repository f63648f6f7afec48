#pragma once

#include "core/json/json.h"
#include "standin_backend/hub/standin_hub_invocation.h"

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QWebSocket;

namespace qv::standin {

class StandinHubClient;

// One hub path of the stand-in ("/RUKWS/hubs/presence"). It records what clients invoke, answers
// invocations that want a completion (null unless scripted otherwise), and lets a test invoke
// clients, send them raw text, close or drop them, and refuse new connections.
class StandinHub : public QObject {
    Q_OBJECT
public:
    // Runs after an invocation is recorded and before its completion is sent.
    using Reaction = std::function<void(StandinHubClient& caller, const StandinHubInvocation& invocation)>;

    explicit StandinHub(QString path, QObject* parent = nullptr);
    ~StandinHub() override;

    QString path() const { return path_; }

    // Scripts.
    void setReaction(const QString& target, Reaction reaction);
    // Invocations of `target` complete with this error (none: with a null result again).
    void setCompletionError(const QString& target, std::optional<QString> error);
    // While set, negotiate answers 503 and no connection is made.
    void setRefuseConnections(bool refuse);
    bool refusesConnections() const { return refuse_; }
    void setKeepAliveInterval(std::chrono::milliseconds interval) { keepAliveInterval_ = interval; }
    std::chrono::milliseconds keepAliveInterval() const { return keepAliveInterval_; }

    // Hub to clients (every connected client).
    void invokeAll(const QString& target, ordered_json arguments);
    void sendRawToAll(const QByteArray& text);
    void closeAll(std::optional<QString> error = std::nullopt, bool allowReconnect = false);
    void dropAll();

    // What happened.
    QList<StandinHubInvocation> invocations() const { return invocations_; }
    QStringList invokedTargets() const;
    void clearInvocations() { invocations_.clear(); }
    int clientCount() const;
    int handshakeCount() const { return handshakes_; }
    int negotiateCount() const { return negotiates_; }

    // Used by the stand-in's router and clients.
    void countNegotiate() { ++negotiates_; }
    void adopt(std::unique_ptr<QWebSocket> socket, const QString& connectionId);
    void clientReady(StandinHubClient& client);
    // The completion error for an invocation, after its reaction ran.
    std::optional<QString> received(StandinHubClient& client, StandinHubInvocation invocation);

signals:
    void invocationReceived(const qv::standin::StandinHubInvocation& invocation);
    void clientsChanged();

private:
    QList<StandinHubClient*> readyClients() const;

    QString path_;
    QList<StandinHubClient*> clients_; // children of this hub
    QHash<QString, Reaction> reactions_;
    QHash<QString, QString> completionErrors_;
    QList<StandinHubInvocation> invocations_;
    QElapsedTimer clock_;
    bool refuse_ = false;
    std::chrono::milliseconds keepAliveInterval_{15000};
    int handshakes_ = 0;
    int negotiates_ = 0;
};

} // namespace qv::standin
