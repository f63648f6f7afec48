#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

namespace qv {

// The negotiate step: where it is asked, what the answer means, and where the WebSocket goes next.
struct HubNegotiation {
    QString connectionId;
    QString connectionToken; // what the WebSocket URL carries as "id"

    // The hub URL with "/negotiate" added to its path and "negotiateVersion=1" to its query.
    static QUrl negotiateUrl(const QUrl& hubUrl);
    // The hub URL with ws/wss for http/https and the connection token as "id".
    static QUrl webSocketUrl(const QUrl& hubUrl, const QString& connectionToken);
    // Reads the answer; throws HubError when it is broken, reports an error or offers no WebSockets.
    static HubNegotiation fromResponse(const QByteArray& body);
};

} // namespace qv
