#pragma once

#include "core/json/json.h"
#include "core/time/timer.h"

#include <QCoroTask>
#include <QPointer>
#include <QStringList>
#include <QWidget>

namespace qv {

class ElidedLabel;
class HubConnection;

// The app bar's chat-hub presence: while it exists it holds a connection to the chat hub, announces
// the signed-in user there about half a second after it appears, and keeps status lines about the
// connection and the hub's messages. It shows the newest line, in the app bar's text colour and cut
// to its width; its emoji come from the colour emoji face. Its connection ends with it.
class WsUserHub : public QWidget {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kAutoConnectDelay{500};
    // How long "✅ Reconnected!" stays on show: it is news, not a lasting state.
    static constexpr std::chrono::milliseconds kReconnectedShown{4'000};
    // The widest the element grows in the bar, so the product title keeps its place.
    static constexpr int kMaxWidth = 260;
    // The face that draws the emoji of the status lines.
    static inline const QString kEmojiFamily = QStringLiteral("Noto Color Emoji");

    explicit WsUserHub(QWidget* parent = nullptr);
    ~WsUserHub() override;

    bool isConnected() const { return connected_; }
    const QStringList& statusLines() const { return statusLines_; }
    // The line on show: the newest, or none once a passing one ("✅ Reconnected!") has had its time.
    QString shownStatus() const;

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
    ElidedLabel* statusLabel_ = nullptr;
    CallbackTimer autoConnect_;
    CallbackTimer clearStatus_; // ends the showing of a passing line
};

} // namespace qv
