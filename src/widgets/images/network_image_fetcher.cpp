#include "widgets/images/network_image_fetcher.h"

#include "core/logging/app_logger.h"
#include "core/network/certificate_policy.h"
#include "widgets/images/picture_url.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace qv {

namespace {

constexpr int kStalledTimeoutMs = 30'000;
const QString kPictureLogTag = QStringLiteral("Pictures");

// Stops the reply once, logging why; the finished handler then reports the failure.
void stopDownload(QNetworkReply* reply, const QString& why) {
    if (reply->property("qvStopped").toBool() || reply->isFinished()) {
        return;
    }
    reply->setProperty("qvStopped", true);
    AppLogger::warning(kPictureLogTag, QStringLiteral("Picture download stopped: %1").arg(why),
                       reply->url().toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery));
    reply->abort();
}

} // namespace

NetworkImageFetcher::NetworkImageFetcher(QObject* parent) : ImageFetcher(parent) {}

void NetworkImageFetcher::fetch(const QString& url) {
    QNetworkRequest request{pictureRequestUrl(url)};
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setTransferTimeout(kStalledTimeoutMs);
    applyCertificatePolicy();
    QNetworkReply* reply = network_.get(request);
    // Room a little past the bound, so an oversized body is seen crossing it before reading pauses.
    reply->setReadBufferSize(kMaxPictureBytes + 256 * 1024);
    connect(reply, &QNetworkReply::redirected, reply, [reply](const QUrl& to) {
        if (isFetchableScheme(to)) {
            emit reply->redirectAllowed();
        } else {
            reply->abort();
        }
    });
    const auto checkSize = [reply] {
        const qint64 announced = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
        if (announced > kMaxPictureBytes || reply->bytesAvailable() > kMaxPictureBytes) {
            reply->setProperty("qvTooLarge", true);
            stopDownload(reply, QStringLiteral("larger than %1 MiB").arg(kMaxPictureBytes / (1024 * 1024)));
        }
    };
    connect(reply, &QNetworkReply::metaDataChanged, reply, checkSize);
    connect(reply, &QNetworkReply::readyRead, reply, checkSize);
    connect(reply, &QNetworkReply::downloadProgress, reply, checkSize);
    auto* deadline = new QTimer(reply);
    deadline->setSingleShot(true);
    connect(deadline, &QTimer::timeout, reply, [reply] {
        stopDownload(reply, QStringLiteral("took longer than %1 s")
                                .arg(std::chrono::duration_cast<std::chrono::seconds>(kTotalTimeout).count()));
    });
    deadline->start(kTotalTimeout);
    connect(reply, &QNetworkReply::finished, this, [this, reply, url] {
        reply->deleteLater();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const bool ok = reply->error() == QNetworkReply::NoError && status >= 200 && status < 300 &&
                        !reply->property("qvStopped").toBool();
        if (reply->property("qvTooLarge").toBool()) {
            emit refusedForSize(url);
        }
        emit fetched(url, ok ? reply->readAll() : QByteArray(), ok);
    });
}

} // namespace qv
