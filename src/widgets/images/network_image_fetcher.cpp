#include "widgets/images/network_image_fetcher.h"

#include "widgets/images/picture_url.h"

#include <QNetworkReply>
#include <QNetworkRequest>

namespace qv {

namespace {
constexpr int kTransferTimeoutMs = 30'000;
}

NetworkImageFetcher::NetworkImageFetcher(QObject* parent) : ImageFetcher(parent) {}

void NetworkImageFetcher::fetch(const QString& url) {
    QNetworkRequest request{QUrl(url)};
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setTransferTimeout(kTransferTimeoutMs);
    QNetworkReply* reply = network_.get(request);
    connect(reply, &QNetworkReply::redirected, reply, [reply](const QUrl& to) {
        if (isFetchableScheme(to)) {
            emit reply->redirectAllowed();
        } else {
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply, url] {
        reply->deleteLater();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const bool ok = reply->error() == QNetworkReply::NoError && status >= 200 && status < 300;
        emit fetched(url, ok ? reply->readAll() : QByteArray(), ok);
    });
}

} // namespace qv
