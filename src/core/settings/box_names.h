#pragma once

#include <QString>

namespace qv {

// The boxes of the client, opened at start-up in this order.
inline const QString kBoxGeneralSettings = QStringLiteral("PrefGeneralSettings");
inline const QString kBoxUserAccessCache = QStringLiteral("PrefUserAccessCache");
inline const QString kBoxStoreOrderCache = QStringLiteral("prefStoreOrderCache");

// The store-order cache keeps one cart per user under this key (user id 0 when nobody is signed in).
QString storeOrderCacheKey(qint64 userId);

} // namespace qv
