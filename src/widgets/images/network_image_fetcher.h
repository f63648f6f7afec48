#pragma once

#include "widgets/images/image_fetcher.h"

#include <QNetworkAccessManager>
#include <chrono>

namespace qv {

// Pictures over Qt Network with certificate checks on. A redirect is followed only to http or
// https; any status but 2xx, a transport error, a body above kMaxPictureBytes, a download longer
// than kTotalTimeout or one that moves nothing for kStallTimeout is a failure. Downloads stopped
// for their size or their length are logged, once each. Both waits are the process's timers.
class NetworkImageFetcher : public ImageFetcher {
    Q_OBJECT
public:
    // A camera photo is a few MiB; anything far larger is not a picture worth holding in memory.
    static constexpr qint64 kMaxPictureBytes = 32LL * 1024 * 1024;
    static constexpr std::chrono::milliseconds kTotalTimeout{60'000};
    static constexpr std::chrono::milliseconds kStallTimeout{30'000};

    explicit NetworkImageFetcher(QObject* parent = nullptr);
    void fetch(const QString& url) override;

private:
    QNetworkAccessManager network_;
};

} // namespace qv
