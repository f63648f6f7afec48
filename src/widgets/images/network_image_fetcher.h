#pragma once

#include "widgets/images/image_fetcher.h"

#include <QNetworkAccessManager>

namespace qv {

// Pictures over Qt Network with certificate checks on. A redirect is followed only to http or
// https; any status but 2xx, a transport error or a time-out is a failure.
class NetworkImageFetcher : public ImageFetcher {
    Q_OBJECT
public:
    explicit NetworkImageFetcher(QObject* parent = nullptr);
    void fetch(const QString& url) override;

private:
    QNetworkAccessManager network_;
};

} // namespace qv
