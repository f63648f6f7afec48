#pragma once

#include <QString>
#include <QUrl>

namespace qv {

// Only http and https (in any case) are fetched; a picture URL with any other scheme, or none,
// counts as broken and nothing is read or requested for it.
bool isFetchableScheme(const QUrl& url);
bool isFetchablePictureUrl(const QString& url);

// The URL a picture is requested from. Back-end picture names may hold blanks and other characters
// a strict parser refuses ("Pump 1.jpg"); they are read tolerantly and percent-encoded on the wire.
QUrl pictureRequestUrl(const QString& url);

} // namespace qv
