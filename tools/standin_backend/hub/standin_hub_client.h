#pragma once

#include "core/hub/hub_frame_reader.h"
#include "core/json/json.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWebSocket>
#include <memory>
#include <optional>

namespace qv::standin {

class StandinHub;

// The server end of one hub connection: answers the handshake, pings, reads invocations and hands
// them to its hub, and sends what the hub or a test wants sent.
class StandinHubClient : public QObject {
    Q_OBJECT
public:
    StandinHubClient(std::unique_ptr<QWebSocket> socket, QString connectionId, StandinHub& hub);
    ~StandinHubClient() override;

    QString connectionId() const { return connectionId_; }
    bool isReady() const { return handshakeDone_; }

    void invoke(const QString& target, ordered_json arguments);
    void sendRaw(const QByteArray& text);
    // A close message, then the socket is closed.
    void closeWithMessage(std::optional<QString> error, bool allowReconnect);
    // Drops the socket without a word.
    void drop();

signals:
    void ended();

private:
    void onText(const QByteArray& bytes);
    void takeRecord(const ordered_json& record);
    void end();

    std::unique_ptr<QWebSocket> socket_;
    QString connectionId_;
    StandinHub& hub_;
    HubFrameReader reader_;
    bool handshakeDone_ = false;
    bool ended_ = false;
    QTimer pingTimer_;
};

} // namespace qv::standin
