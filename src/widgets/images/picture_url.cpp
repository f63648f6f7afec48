/*
 * Parses picture URLs tolerantly and accepts only those with a host and an http or https scheme.
 */
#include "widgets/images/picture_url.h"

namespace qv {

bool isFetchableScheme(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

bool isFetchablePictureUrl(const QString& url) {
    const QUrl parsed = pictureRequestUrl(url);
    return parsed.isValid() && !parsed.host().isEmpty() && isFetchableScheme(parsed);
}

QUrl pictureRequestUrl(const QString& url) {
    // Surrounding blanks are cut first, so padded text still parses.
    return QUrl(url.trimmed(), QUrl::TolerantMode);
}

} // namespace qv
