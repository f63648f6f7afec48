/*
 * Builds the per-user cart key, so user 7 gets "user_order_7".
 */
#include "core/settings/box_names.h"

namespace qv {

QString storeOrderCacheKey(qint64 userId) { return QStringLiteral("user_order_") + QString::number(userId); }

} // namespace qv
