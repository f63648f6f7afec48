#include "widgets/images/network_image_fetcher.h"

#include "core/logging/app_logger.h"
#include "core/network/certificate_policy.h"
#include "core/time/timer.h"
#include "widgets/images/picture_url.h"

#include <QNetworkReply>
#include <QNetworkRequest>

namespace qv {

namespace {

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

// The waits of one download, ended with its reply: the whole of it, and the time since anything last
// moved, which every part of the answer starts again.
class DownloadWaits : public QObject {
public:
    explicit DownloadWaits(QNetworkReply* reply)
        : QObject(reply)
        , reply_(reply) {
        whole_.start(NetworkImageFetcher::kTotalTimeout);
        stall_.start(NetworkImageFetcher::kStallTimeout);
        const auto moved = [this] { stall_.start(NetworkImageFetcher::kStallTimeout); };
        // Progress reports are spaced out; every arrival is told by readyRead.
        connect(reply, &QNetworkReply::metaDataChanged, this, moved);
        connect(reply, &QNetworkReply::readyRead, this, moved);
        connect(reply, &QNetworkReply::finished, this, [this] {
            whole_.stop();
            stall_.stop();
        });
    }

private:
    void tookTooLong() {
        stopDownload(reply_, QStringLiteral("took longer than %1 s")
                                 .arg(std::chrono::duration_cast<std::chrono::seconds>(
                                          NetworkImageFetcher::kTotalTimeout)
                                          .count()));
    }

    QNetworkReply* reply_;
    CallbackTimer whole_{[this] { tookTooLong(); }};
    CallbackTimer stall_{[this] {
        if (reply_->error() == QNetworkReply::NoError) { // one that failed already finishes of itself
            reply_->abort();
        }
    }};
};

} // namespace

NetworkImageFetcher::NetworkImageFetcher(QObject* parent)
    : ImageFetcher(parent) {}

void NetworkImageFetcher::fetch(const QString& url) {
    QNetworkRequest request{pictureRequestUrl(url)};
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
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
    new DownloadWaits(reply);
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
