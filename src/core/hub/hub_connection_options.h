#pragma once

#include "core/hub/hub_frame_reader.h"

#include <QList>
#include <QUrl>
#include <chrono>

namespace qv {

// How a hub connection reaches its hub and how it keeps and recovers the connection.
struct HubConnectionOptions {
    using Millis = std::chrono::milliseconds;

    QUrl url;
    // The negotiate request and the WebSocket opening each give up after this.
    Millis requestTimeout{2000};
    // The handshake answer must arrive within this after the socket opened.
    Millis handshakeTimeout{15000};
    // A ping is sent when nothing else was sent for this long.
    Millis keepAliveInterval{15000};
    // The connection counts as lost when nothing was received for this long.
    Millis serverTimeout{30000};
    // The waits before the attempts that follow a loss; when they are used up the connection closes.
    QList<Millis> reconnectDelays{Millis(0), Millis(2000), Millis(10000), Millis(30000)};
    qsizetype maxRecordBytes = HubFrameReader::kDefaultMaxRecordBytes;
};

} // namespace qv
