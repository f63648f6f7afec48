#pragma once

#include <QString>
#include <QUrl>

namespace qv {

// Only http and https (in any case) are fetched; a picture URL with any other scheme, or none,
// counts as broken and nothing is read or requested for it.
bool isFetchableScheme(const QUrl& url);
bool isFetchablePictureUrl(const QString& url);

} // namespace qv
