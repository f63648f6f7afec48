#pragma once

#include "core/json/json.h"

#include <QCoroTask>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class QLabel;

namespace qv {

class HubConnection;

// The app bar's chat-hub presence: while it exists it holds a connection to the chat hub, announces
// the signed-in user there about half a second after it appears, and keeps status lines about the
// connection and the hub's messages. Its connection ends with it.
class WsUserHub : public QWidget {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kAutoConnectDelay{500};

    explicit WsUserHub(QWidget* parent = nullptr);
    ~WsUserHub() override;

    bool isConnected() const { return connected_; }
    const QStringList& statusLines() const { return statusLines_; }

    // The trimmed endpoint address, "https://" put before it unless it begins with "http".
    static QString buildHubUrl(const QString& endpointAddress);

signals:
    void statusLinesChanged();

private:
    void initSignalR();
    void autoConnect();
    QCoro::Task<> connectHub();
    QCoro::Task<> onConnected();
    void addStatusLine(const QString& line);

    void handleReceiveMessage(const ordered_json& arguments);
    void handleOnConnected(const ordered_json& arguments);
    void handleOnNewUserConnected(const ordered_json& arguments);

    QPointer<HubConnection> connection_;
    bool connected_ = false;
    QStringList statusLines_;
    QLabel* statusLabel_ = nullptr;
};

} // namespace qv
