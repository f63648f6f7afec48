#pragma once

#include "widgets/images/image_fetcher.h"

#include <QNetworkAccessManager>
#include <chrono>

namespace qv {

// Pictures over Qt Network with certificate checks on. A redirect is followed only to http or
// https; any status but 2xx, a transport error, a body above kMaxPictureBytes or a download
// longer than kTotalTimeout is a failure. Stopped downloads are logged, once each.
class NetworkImageFetcher : public ImageFetcher {
    Q_OBJECT
public:
    // A camera photo is a few MiB; anything far larger is not a picture worth holding in memory.
    static constexpr qint64 kMaxPictureBytes = 32LL * 1024 * 1024;
    static constexpr std::chrono::milliseconds kTotalTimeout{60'000};

    explicit NetworkImageFetcher(QObject* parent = nullptr);
    void fetch(const QString& url) override;

private:
    QNetworkAccessManager network_;
};

} // namespace qv
