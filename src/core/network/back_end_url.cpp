/*
 * Joins a stored server address and a path into URL text, without checking that the result is
 * valid.
 */
#include "core/network/back_end_url.h"

namespace qv {

std::optional<QString> backEndUrl(const QString& address, const QString& path) {
    QString base = address.trimmed();
    if (base.isEmpty()) {
        return std::nullopt;
    }
    const bool hasScheme = base.startsWith(QLatin1String("https://"), Qt::CaseInsensitive) ||
                           base.startsWith(QLatin1String("http://"), Qt::CaseInsensitive);
    if (!hasScheme) {
        base.prepend(QLatin1String("https://"));
    }
    if (base.endsWith(QLatin1Char('/')) && path.startsWith(QLatin1Char('/'))) {
        base.chop(1);
    }
    return base + path;
}

QString backEndUrlText(const QString& address, const QString& path) {
    return backEndUrl(address, path).value_or(QStringLiteral("https://") + path);
}

} // namespace qv
