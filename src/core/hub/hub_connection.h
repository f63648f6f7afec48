#pragma once

#include "core/hub/hub_connection_options.h"
#include "core/hub/hub_connection_state.h"
#include "core/hub/hub_frame_reader.h"
#include "core/json/json.h"
#include "core/time/timer.h"

#include <QCoroTask>
#include <QHash>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <functional>
#include <memory>

class QNetworkReply;
class QWebSocket;

namespace qv {

struct HubMessage;
class PendingHubCall;

// A client of the JSON hub protocol over WebSockets: negotiate, open the socket, handshake, then
// invocations both ways, keep-alive pings and the server time-out. A lost connection is retried
// after each of the reconnect delays in turn; when they are used up the connection closes.
// Handlers and signals run on the connection's thread; they must not delete the connection
// directly (deleteLater is fine).
class HubConnection : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(const ordered_json& arguments)>;

    explicit HubConnection(HubConnectionOptions options, QObject* parent = nullptr);
    ~HubConnection() override;

    HubConnectionState state() const { return state_; }
    QString connectionId() const { return connectionId_; }
    const HubConnectionOptions& options() const { return options_; }

    // Handles the hub's invocations of `target` (names match regardless of case).
    void on(const QString& target, Handler handler);

    // Completes once the handshake is answered; throws HubError when it fails or is stopped.
    QCoro::Task<> start();
    // Ends the connection and any reconnecting; emits closed() without an error unless it was starting.
    void stop();

    // An invocation that waits for the hub's completion; throws HubError when the hub reports an
    // error or the connection ends first.
    QCoro::Task<ordered_json> invoke(QString method, ordered_json arguments);
    // An invocation without completion; throws HubError when not connected.
    void send(const QString& method, ordered_json arguments);

    // Multiplies the reconnect delays of every connection, so tests run the schedule fast.
    static void setDelayScaleForTesting(double scale);
    // A delay of the hub's schedules under that scale.
    static std::chrono::milliseconds scaledDelay(std::chrono::milliseconds delay);

signals:
    void reconnecting(const QString& error);
    void reconnected(const QString& connectionId);
    // Empty error: stopped, or the hub closed without one.
    void closed(const QString& error);

private:
    void beginAttempt();
    void onNegotiated(QNetworkReply* reply);
    void openSocket(const QString& connectionToken);
    void onSocketOpen();
    void onSocketData(QByteArrayView bytes);
    void onSocketEnded(const QString& reason);
    bool takeRecord(ordered_json&& record);
    void takeMessage(HubMessage&& message);
    void dispatch(const HubMessage& invocation);
    void attemptSucceeded();
    void attemptFailed(const QString& error);
    void connectionLost(const QString& error, bool allowReconnect);
    void scheduleReconnect();
    void writeMessage(const HubMessage& message);
    void disposeTransport();
    void failPending(const QString& error);
    void requireConnected() const;

    HubConnectionOptions options_;
    HubConnectionState state_ = HubConnectionState::Disconnected;
    QString connectionId_;
    QString negotiatedId_;

    QNetworkAccessManager network_;
    QPointer<QNetworkReply> negotiateReply_;
    QPointer<QWebSocket> socket_;
    HubFrameReader reader_;
    bool handshakeDone_ = false;
    quint64 generation_ = 0; // tells late callbacks of an abandoned attempt apart

    CallbackTimer attemptTimer_;
    CallbackTimer negotiateTimer_; // the negotiate request's own time-out
    CallbackTimer keepAliveTimer_;
    CallbackTimer serverTimeoutTimer_;
    CallbackTimer reconnectTimer_;
    qsizetype retryIndex_ = 0;
    QString lastError_;

    std::shared_ptr<PendingHubCall> startCall_;
    QHash<QString, std::shared_ptr<PendingHubCall>> pending_;
    quint64 nextInvocationId_ = 0;
    QHash<QString, QList<Handler>> handlers_;
    QSet<QString> unknownTargetsLogged_; // each missing client method is reported once per connection
};

} // namespace qv
