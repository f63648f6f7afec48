/*
 * Speaks the server side of the hub protocol on one WebSocket. Text and binary messages both go to
 * onText, which splits them into records; takeRecord treats records as handshake requests until
 * one is accepted, then as messages, and sends the hub's verdict on an invocation back as a
 * completion. A disconnect and drop() both lead to end(), which acts once and schedules this
 * object's deletion.
 */
#include "standin_backend/hub/standin_hub_client.h"

#include "core/hub/hub_error.h"
#include "core/hub/hub_message.h"
#include "standin_backend/hub/standin_hub.h"

namespace qv::standin {

StandinHubClient::StandinHubClient(std::unique_ptr<QWebSocket> socket, QString connectionId, StandinHub& hub)
    : QObject(&hub)
    , socket_(std::move(socket))
    , connectionId_(std::move(connectionId))
    , hub_(hub) {
    // The unique_ptr owns the socket, so a Qt parent that would delete it as well is removed.
    socket_->setParent(nullptr);
    connect(socket_.get(), &QWebSocket::textMessageReceived, this,
            [this](const QString& text) { onText(text.toUtf8()); });
    connect(socket_.get(), &QWebSocket::binaryMessageReceived, this, &StandinHubClient::onText);
    connect(socket_.get(), &QWebSocket::disconnected, this, &StandinHubClient::end);
    pingTimer_.setInterval(hub.keepAliveInterval());
    connect(&pingTimer_, &QTimer::timeout, this, [this] { sendRaw(HubMessage::ping().encode()); });
}

StandinHubClient::~StandinHubClient() {
    // Without this, abort() could call end() on an object that is already being destroyed.
    socket_->disconnect(this);
    socket_->abort();
}

void StandinHubClient::invoke(const QString& target, ordered_json arguments) {
    sendRaw(HubMessage::invocation(target, std::move(arguments)).encode());
}

void StandinHubClient::sendRaw(const QByteArray& text) {
    if (!ended_) {
        socket_->sendTextMessage(QString::fromUtf8(text));
    }
}

void StandinHubClient::closeWithMessage(std::optional<QString> error, bool allowReconnect) {
    sendRaw(HubMessage::close(std::move(error), allowReconnect).encode());
    socket_->close();
}

void StandinHubClient::drop() {
    socket_->abort();
    // abort() may already have led here through the disconnected signal; the ended_ check makes
    // the second call harmless.
    end();
}

void StandinHubClient::onText(const QByteArray& bytes) {
    const HubFrameReader::Output out = reader_.append(bytes);
    // One message can hold several records, and handling one may end or even delete this client,
    // so both are checked before the next is taken.
    const QPointer<StandinHubClient> self(this);
    for (const ordered_json& record : out.records) {
        if (!self || ended_) {
            return;
        }
        takeRecord(record);
    }
}

void StandinHubClient::takeRecord(const ordered_json& record) {
    if (!handshakeDone_) {
        if (const auto refusal = HubHandshake::readRequest(record)) {
            sendRaw(HubHandshake::response(refusal));
            socket_->close();
            return;
        }
        // Set before clientReady() so that the hub counts this client when it signals the change.
        // The response goes out before the timer starts, so no ping can precede it.
        handshakeDone_ = true;
        sendRaw(HubHandshake::response());
        pingTimer_.start();
        hub_.clientReady(*this);
        return;
    }
    HubMessage message;
    try {
        message = HubMessage::fromJson(record);
    } catch (const HubError&) {
        return; // a broken record is skipped, as a real hub would
    }
    if (message.type == HubMessage::Type::Close) {
        socket_->close();
        return;
    }
    if (message.type != HubMessage::Type::Invocation) {
        return;
    }
    const std::optional<QString> invocationId = message.invocationId;
    // A reaction run inside received() may delete this client; self tells whether it is still
    // there for the completion.
    const QPointer<StandinHubClient> self(this);
    const std::optional<QString> error = hub_.received(
        *this, {hub_.path(), connectionId_, message.target, message.arguments, invocationId, 0});
    // No id means no completion is sent. An error goes out without a result; otherwise the result
    // is an explicit JSON null, which differs from an absent one.
    if (self && invocationId) {
        sendRaw(HubMessage::completion(*invocationId,
                                       error ? std::nullopt : std::optional<ordered_json>(nullptr), error)
                    .encode());
    }
}

void StandinHubClient::end() {
    if (ended_) {
        return;
    }
    // Set before the signal, so that a listener calling sendRaw() sends nothing. Deletion is
    // deferred because this can run inside a signal of the socket that this object owns.
    ended_ = true;
    pingTimer_.stop();
    emit ended();
    deleteLater();
}

} // namespace qv::standin
