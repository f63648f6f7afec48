#pragma once

#include <QByteArray>
#include <QNetworkReply>
#include <QString>
#include <chrono>

namespace qv::standin::test {

struct PostOutcome {
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    int status = 0;
    QByteArray body;
    std::chrono::milliseconds elapsed{0};
    bool finished = false;
};

// One JSON POST through a fresh QNetworkAccessManager, as the client makes them; waits up to `timeout`.
PostOutcome postJson(const QString& url, const QByteArray& body,
                     std::chrono::milliseconds timeout = std::chrono::seconds(10));

} // namespace qv::standin::test
