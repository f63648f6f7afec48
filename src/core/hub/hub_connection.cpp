/*
 * Runs a hub connection over a WebSocket and matches calls with their answers. An attempt goes in
 * stages: an HTTP negotiate request yields a token, the socket opens with it, the handshake goes
 * out, and the first record back decides. Later records go to handlers by target name or to the
 * pending call with the same id. The state decides what a failed attempt means: the first start
 * fails its waiting call, a reconnect moves on to the next delay. Teardown raises a generation
 * number, by which the record loop notices that its connection has gone.
 */
#include "core/hub/hub_connection.h"

#include "core/hub/hub_error.h"
#include "core/hub/hub_message.h"
#include "core/hub/hub_negotiation.h"
#include "core/hub/pending_hub_call.h"
#include "core/logging/app_logger.h"
#include "core/network/certificate_policy.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QWebSocket>
#include <atomic>
#include <cmath>

namespace qv {
namespace {

const QString kTag = QStringLiteral("HubConnection");
const QString kCanceled =
    QStringLiteral("Invocation canceled due to the underlying connection being closed.");

// Shortens the waits between reconnect attempts in tests; at 0.01 a delay of 2000 ms becomes 20.
// The timeouts taken from the options are not scaled.
std::atomic<double>& delayScale() {
    static std::atomic<double> scale{1.0};
    return scale;
}

std::chrono::milliseconds scaled(std::chrono::milliseconds delay) {
    return std::chrono::milliseconds(std::llround(static_cast<double>(delay.count()) * delayScale().load()));
}

} // namespace

HubConnection::HubConnection(HubConnectionOptions options, QObject* parent)
    : QObject(parent)
    , options_(std::move(options))
    , reader_(options_.maxRecordBytes)
    , attemptTimer_([this] { attemptFailed(QStringLiteral("The connection attempt timed out.")); })
    , negotiateTimer_([this] {
        // A request that failed already finishes of itself; aborting it now would fail it twice.
        if (negotiateReply_ && negotiateReply_->error() == QNetworkReply::NoError) {
            negotiateReply_->abort(); // finishes it as cancelled: "The negotiate request timed out."
        }
    })
    , keepAliveTimer_([this] { writeMessage(HubMessage::ping()); })
    , serverTimeoutTimer_([this] {
        connectionLost(QStringLiteral("Server timeout elapsed without receiving a message from the server."),
                       true);
    })
    , reconnectTimer_([this] { beginAttempt(); }) {}

// The transport goes first, so no socket or reply can call back while the waiting calls are being
// failed. No closed signal is sent from here.
HubConnection::~HubConnection() {
    disposeTransport();
    if (startCall_) {
        startCall_->fail(QStringLiteral("The connection was destroyed."));
    }
    failPending(kCanceled);
}

void HubConnection::setDelayScaleForTesting(double scale) {
    delayScale().store(scale);
}

std::chrono::milliseconds HubConnection::scaledDelay(std::chrono::milliseconds delay) {
    return scaled(delay);
}

void HubConnection::on(const QString& target, Handler handler) {
    // Targets are stored in lower case and dispatch looks them up the same way, so their case does
    // not matter. Several handlers for one target run in the order they were added.
    handlers_[target.toLower()].append(std::move(handler));
}

QCoro::Task<> HubConnection::start() {
    if (state_ != HubConnectionState::Disconnected) {
        throw HubError(QStringLiteral("Cannot start a connection that is not in the 'Disconnected' state."));
    }
    // The local pointer keeps the call alive, because startCall_ is emptied before the result is
    // set. After the wait only this local is used, so the connection may have been destroyed
    // meanwhile.
    auto call = std::make_shared<PendingHubCall>();
    startCall_ = call;
    state_ = HubConnectionState::Connecting;
    beginAttempt();
    co_await call->wait();
    call->takeResult(); // throws the failure
}

void HubConnection::stop() {
    if (state_ == HubConnectionState::Disconnected) {
        return;
    }
    const bool wasStarting = state_ == HubConnectionState::Connecting;
    if (socket_ && handshakeDone_) {
        socket_->close();
    }
    disposeTransport();
    // Tearing down the transport leaves this timer running, and a stop between two attempts would
    // otherwise be followed by a new one.
    reconnectTimer_.stop();
    state_ = HubConnectionState::Disconnected;
    failPending(kCanceled);
    if (wasStarting) {
        // A stopped start is reported through its waiting call alone, without the closed signal.
        // The member is emptied first, so a caller that reacts by starting again does not have its
        // new call overwritten.
        std::exchange(startCall_, nullptr)
            ->fail(QStringLiteral("The connection was stopped during negotiation."));
        return;
    }
    emit closed(QString());
}

QCoro::Task<ordered_json> HubConnection::invoke(QString method, ordered_json arguments) {
    requireConnected();
    auto call = std::make_shared<PendingHubCall>();
    // The counter runs on across reconnects, so an id is not used again and a late completion
    // cannot reach a newer call.
    const QString id = QString::number(nextInvocationId_++);
    // Registered before the message is written, so that the completion finds its call however soon
    // it arrives.
    pending_.insert(id, call);
    writeMessage(HubMessage::invocation(method, std::move(arguments), id));
    // Only the call is touched after the wait: the connection may be gone by then.
    co_await call->wait();
    co_return call->takeResult();
}

void HubConnection::send(const QString& method, ordered_json arguments) {
    requireConnected();
    // Sent without an id, so no call is kept and an error on the hub's side does not come back to
    // the caller.
    writeMessage(HubMessage::invocation(method, std::move(arguments)));
}

void HubConnection::requireConnected() const {
    if (state_ != HubConnectionState::Connected) {
        throw HubError(QStringLiteral("Cannot send data if the connection is not in the 'Connected' State."));
    }
}

// Entered directly by start and by the timer for each reconnect. Clearing the old transport first
// means that at most one reply and one socket belong to the connection.
void HubConnection::beginAttempt() {
    disposeTransport();
    ++generation_;
    QNetworkRequest request(HubNegotiation::negotiateUrl(options_.url));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("text/plain;charset=UTF-8"));
    request.setRawHeader("X-Requested-With", "XMLHttpRequest");
    applyCertificatePolicy();
    QNetworkReply* reply = network_.post(request, QByteArray());
    negotiateReply_ = reply;
    connect(reply, &QNetworkReply::finished, this, [this, reply] { onNegotiated(reply); });
    negotiateTimer_.start(options_.requestTimeout);
}

void HubConnection::onNegotiated(QNetworkReply* reply) {
    reply->deleteLater();
    // A reply that is no longer the current one belongs to an abandoned attempt and must not touch
    // the present one.
    if (reply != negotiateReply_) {
        return;
    }
    negotiateReply_ = nullptr;
    negotiateTimer_.stop();
    // Reads as 0 when no HTTP answer arrived, for example after a refused connection; the message
    // then carries the network error instead of a status.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Teardown disconnects a reply before aborting it, so a cancelled reply that gets this far was
    // aborted by the negotiate timer.
    if (reply->error() == QNetworkReply::OperationCanceledError) {
        attemptFailed(QStringLiteral("The negotiate request timed out."));
        return;
    }
    if (status != 200) {
        attemptFailed(
            status > 0
                ? QStringLiteral("Failed to complete negotiation with the server: status %1").arg(status)
                : QStringLiteral("Failed to complete negotiation with the server: %1")
                      .arg(reply->errorString()));
        return;
    }
    try {
        const HubNegotiation negotiation = HubNegotiation::fromResponse(reply->readAll());
        // Kept apart until the handshake succeeds; connectionId_ goes on showing the previous id
        // during a reconnect.
        negotiatedId_ = negotiation.connectionId;
        openSocket(negotiation.connectionToken);
    } catch (const HubError& e) {
        attemptFailed(e.message());
    }
}

void HubConnection::openSocket(const QString& connectionToken) {
    auto* socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
    socket_ = socket;
    socket->setMaxAllowedIncomingMessageSize(static_cast<quint64>(options_.maxRecordBytes));
    socket->setMaxAllowedIncomingFrameSize(static_cast<quint64>(options_.maxRecordBytes));
    connect(socket, &QWebSocket::connected, this, &HubConnection::onSocketOpen);
    connect(socket, &QWebSocket::textMessageReceived, this,
            [this](const QString& text) { onSocketData(text.toUtf8()); });
    connect(socket, &QWebSocket::binaryMessageReceived, this,
            [this](const QByteArray& bytes) { onSocketData(bytes); });
    connect(socket, &QWebSocket::disconnected, this, [this, socket] {
        // One failure can raise both this signal and the error signal. Whichever comes first
        // clears socket_ during teardown, and the other no longer matches.
        if (socket == socket_) {
            onSocketEnded(socket->closeReason().isEmpty()
                              ? QStringLiteral("WebSocket closed.")
                              : QStringLiteral("WebSocket closed: ") + socket->closeReason());
        }
    });
    connect(socket, QOverload<QAbstractSocket::SocketError>::of(&QWebSocket::error), this,
            [this, socket](QAbstractSocket::SocketError) {
                if (socket == socket_) {
                    onSocketEnded(QStringLiteral("WebSocket failed: ") + socket->errorString());
                }
            });
    // Covers the time until the socket opens; onSocketOpen then starts the same timer with the
    // handshake limit.
    attemptTimer_.start(options_.requestTimeout);
    socket->open(HubNegotiation::webSocketUrl(options_.url, connectionToken));
}

void HubConnection::onSocketOpen() {
    attemptTimer_.start(options_.handshakeTimeout);
    // Goes to the socket directly, not through writeMessage, which would start the keep-alive
    // pings before the handshake is answered.
    socket_->sendTextMessage(QString::fromUtf8(HubHandshake::request()));
}

void HubConnection::onSocketData(QByteArrayView bytes) {
    // Incoming bytes count as a sign of life, even an incomplete record or a ping. Before the
    // handshake is done the attempt timer sets the limit instead.
    if (handshakeDone_) {
        serverTimeoutTimer_.start(options_.serverTimeout);
    }
    HubFrameReader::Output out = reader_.append(bytes);
    for (const QString& problem : out.problems) {
        AppLogger::warning(kTag, QStringLiteral("Dropped a hub record: ") + problem);
    }
    // Handling a record can run foreign code that stops, restarts or deletes this connection. The
    // rest of the batch then belongs to a connection that is gone and is dropped. The pointer is
    // tested before generation_, since reading a member of a deleted object is not allowed.
    const QPointer<HubConnection> self(this);
    const quint64 generation = generation_;
    for (ordered_json& record : out.records) {
        if (!takeRecord(std::move(record)) || !self || generation != generation_) {
            return;
        }
    }
}

// False when the record ended the attempt.
bool HubConnection::takeRecord(ordered_json&& record) {
    try {
        if (!handshakeDone_) {
            if (const auto error = HubHandshake::readResponse(record)) {
                attemptFailed(QStringLiteral("Server returned handshake error: ") + *error);
                return false;
            }
            // Set before success is announced. Records that arrived in the same batch behind the
            // handshake answer are then read as ordinary messages.
            handshakeDone_ = true;
            attemptSucceeded();
            return true;
        }
        takeMessage(HubMessage::fromJson(std::move(record)));
    } catch (const HubError& e) {
        AppLogger::warning(kTag, QStringLiteral("Dropped a hub record: ") + e.message());
        // An unreadable record is fatal only during the handshake, where nothing else could
        // complete the attempt; afterwards it is logged and the connection goes on.
        if (!handshakeDone_) {
            attemptFailed(e.message());
            return false;
        }
    }
    return true;
}

void HubConnection::takeMessage(HubMessage&& message) {
    switch (message.type) {
    case HubMessage::Type::Invocation:
        dispatch(message);
        return;
    case HubMessage::Type::Completion: {
        // Taking the call out of the table means it is completed once; a second completion with
        // the same id finds nothing. A missing id becomes "", which matches no entry because the
        // keys are numbers.
        const auto call = pending_.take(message.invocationId.value_or(QString()));
        if (!call) {
            AppLogger::warning(kTag, QStringLiteral("Completion for an unknown invocation dropped."));
            return;
        }
        if (message.error) {
            call->fail(*message.error);
        } else {
            // A completion without a result, as from a hub method that returns nothing, gives the
            // caller a JSON null.
            call->succeed(std::move(message.result).value_or(nullptr));
        }
        return;
    }
    case HubMessage::Type::Close:
        connectionLost(message.error ? QStringLiteral("Server returned an error on close: ") + *message.error
                                     : QString(),
                       message.allowReconnect);
        return;
    case HubMessage::Type::Ping:
    case HubMessage::Type::StreamItem:
    case HubMessage::Type::StreamInvocation:
    case HubMessage::Type::CancelInvocation:
        return; // streams are not used
    }
}

void HubConnection::dispatch(const HubMessage& invocation) {
    if (invocation.invocationId) {
        // The hub waits for a result that no handler here gives.
        writeMessage(HubMessage::completion(*invocation.invocationId, std::nullopt,
                                            QStringLiteral("Client didn't provide a result.")));
    }
    const auto it = handlers_.constFind(invocation.target.toLower());
    if (it == handlers_.constEnd()) {
        // Logged once per target, since a hub may send the same unhandled message again and again.
        if (!unknownTargetsLogged_.contains(invocation.target.toLower())) {
            unknownTargetsLogged_.insert(invocation.target.toLower());
            AppLogger::warning(
                kTag, QStringLiteral("No client method with the name '%1' found.").arg(invocation.target));
        }
        return;
    }
    // A copy: a handler may add handlers.
    const QList<Handler> handlers = *it;
    for (const Handler& handler : handlers) {
        // Each handler has its own try, so one that throws does not keep the later ones from
        // running or break the record loop.
        try {
            handler(invocation.arguments);
        } catch (const std::exception& e) {
            AppLogger::warning(kTag, QStringLiteral("A handler for '%1' failed: %2")
                                         .arg(invocation.target, QString::fromUtf8(e.what())));
        }
    }
}

void HubConnection::attemptSucceeded() {
    attemptTimer_.stop();
    connectionId_ = negotiatedId_;
    keepAliveTimer_.start(options_.keepAliveInterval);
    serverTimeoutTimer_.start(options_.serverTimeout);
    const bool wasReconnecting = state_ == HubConnectionState::Reconnecting;
    // Set before the waiting start or the signal's receivers hear of the success, because they may
    // call invoke at once and it requires this state.
    state_ = HubConnectionState::Connected;
    // The next loss starts again with the first delay, however many attempts this reconnect took.
    retryIndex_ = 0;
    if (!wasReconnecting) {
        std::exchange(startCall_, nullptr)->succeed();
        return;
    }
    emit reconnected(connectionId_);
}

// Ends an attempt at whatever stage it failed. A first start is not retried: its caller gets the
// error and may start again from Disconnected. In any other state but Reconnecting only the
// teardown takes place.
void HubConnection::attemptFailed(const QString& error) {
    disposeTransport();
    if (state_ == HubConnectionState::Connecting) {
        state_ = HubConnectionState::Disconnected;
        std::exchange(startCall_, nullptr)->fail(error);
        return;
    }
    if (state_ == HubConnectionState::Reconnecting) {
        lastError_ = error;
        scheduleReconnect();
    }
}

void HubConnection::onSocketEnded(const QString& reason) {
    if (!handshakeDone_) {
        attemptFailed(reason);
        return;
    }
    connectionLost(reason, true);
}

void HubConnection::connectionLost(const QString& error, bool allowReconnect) {
    // A loss counts once; a further report finds the state already changed and does nothing.
    if (state_ != HubConnectionState::Connected) {
        return;
    }
    if (socket_ && !allowReconnect) {
        socket_->close();
    }
    disposeTransport();
    failPending(kCanceled);
    if (!allowReconnect || options_.reconnectDelays.isEmpty()) {
        state_ = HubConnectionState::Disconnected;
        emit closed(error);
        return;
    }
    state_ = HubConnectionState::Reconnecting;
    retryIndex_ = 0;
    lastError_ = error;
    // The timer is set before the signal goes out, so that a receiver calling stop() finds it
    // running and can cancel it. The other way round, the attempt would be scheduled after the
    // stop.
    scheduleReconnect();
    emit reconnecting(error);
}

void HubConnection::scheduleReconnect() {
    // With delays of 0 and 2 seconds, the loss uses index 0 and the first failed attempt index 1;
    // the second failure finds index 2 and gives up. The last error goes to the log, while closed
    // carries an empty text.
    if (retryIndex_ >= options_.reconnectDelays.size()) {
        state_ = HubConnectionState::Disconnected;
        AppLogger::warning(kTag, QStringLiteral("Reconnect attempts used up; last failure: ") + lastError_);
        emit closed(QString());
        return;
    }
    reconnectTimer_.start(scaled(options_.reconnectDelays.at(retryIndex_++)));
}

void HubConnection::writeMessage(const HubMessage& message) {
    if (!socket_) {
        return;
    }
    socket_->sendTextMessage(QString::fromUtf8(message.encode()));
    // Each message puts the next ping off by a full interval, so pings fill only quiet times. A
    // ping passes through here too and so arranges the one after it.
    keepAliveTimer_.start(options_.keepAliveInterval);
}

// Brings the transport back to its state before an attempt and may be called when nothing is open.
// The connection state, the pending calls and the reconnect timer are left to the caller.
void HubConnection::disposeTransport() {
    ++generation_;
    attemptTimer_.stop();
    negotiateTimer_.stop();
    keepAliveTimer_.stop();
    serverTimeoutTimer_.stop();
    if (negotiateReply_) {
        // The member is cleared and the signals are cut before the abort, which emits finished at
        // once and would otherwise lead back into onNegotiated. Deletion is deferred because this
        // may run inside a signal of the same object. The socket below is treated alike.
        QNetworkReply* reply = std::exchange(negotiateReply_, nullptr);
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
    if (socket_) {
        QWebSocket* socket = std::exchange(socket_, nullptr);
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
    }
    // Drops a half-received record, which would otherwise be joined to the first bytes of the next
    // connection.
    reader_.reset();
    handshakeDone_ = false;
}

void HubConnection::failPending(const QString& error) {
    // The table is emptied before the calls are failed, so a caller that reacts with a new invoke
    // does not change the list being walked.
    const auto pending = std::exchange(pending_, {});
    for (const auto& call : pending) {
        call->fail(error);
    }
}

} // namespace qv
