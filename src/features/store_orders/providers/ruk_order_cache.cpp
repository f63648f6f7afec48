/*
 * Keeps one unfinished order per user as JSON text in a local box. Reading, writing and removing
 * derive the key from the user signed in at the moment of the call, so a change of user between
 * two calls switches entries. An entry that does not read is logged, dropped and reported as none,
 * and a failed write ends in a warning.
 */
#include "features/store_orders/providers/ruk_order_cache.h"

#include "core/logging/app_logger.h"
#include "core/settings/box_names.h"
#include "core/storage/box.h"
#include "core/storage/box_store.h"
#include "core/utils/ccommon.h"

#include "core/storage/box_error.h"

#include <exception>

namespace qv {

namespace {

const QString kTag = QStringLiteral("RukOrderCache");

Box& cacheBox() { return BoxStore::instance().box(kBoxStoreOrderCache); }

QString discardedMessage(const QString& key) {
    return QStringLiteral("The cached order of %1 does not read and is discarded.").arg(key);
}

} // namespace

QString RukOrderCache::currentKey() {
    return storeOrderCacheKey(CCommon::currentUser ? CCommon::currentUser->ID : 0);
}

// The session sends this same text when it saves an order, so a change here alters the request as
// well as the cached entry.
QString RukOrderCache::entryText(const RukOrderModel& order) { return json::writeCompactText(order.toJson()); }

std::optional<RukOrderModel> RukOrderCache::read() {
    Box& box = cacheBox();
    const QString key = currentKey();
    if (!box.containsKey(key)) {
        return std::nullopt;
    }
    try {
        return RukOrderModel::fromJson(json::parse(box.getText(key)));
    } catch (const JsonReadError& error) {
        // The key at fault at most: the text itself is the customer's data.
        AppLogger::warning(kTag, discardedMessage(key),
                           error.key().empty() ? QStringLiteral("not an order")
                                               : QStringLiteral("at \"%1\"").arg(QString::fromStdString(error.key())));
    } catch (const BoxTypeError&) {
        AppLogger::warning(kTag, discardedMessage(key), QStringLiteral("not a text"));
    }
    // Reached after a failed read. If the removal fails too, the answer is still none and the next
    // read meets the same entry again.
    try {
        box.remove(key);
    } catch (const BoxError&) {
        AppLogger::warning(kTag, QStringLiteral("The cached order of %1 could not be removed.").arg(key));
    }
    return std::nullopt;
}

void RukOrderCache::write(const RukOrderModel& order) {
    const QString key = currentKey();
    try {
        // The text is built inside the try, so an order that cannot be turned into JSON is handled
        // like a failed box write.
        cacheBox().put(key, entryText(order));
    } catch (const std::exception& error) {
        AppLogger::warning(kTag, QStringLiteral("The order could not be cached under %1.").arg(key),
                           QString::fromUtf8(error.what()));
    }
}

void RukOrderCache::remove() {
    const QString key = currentKey();
    try {
        cacheBox().remove(key);
    } catch (const BoxError& error) {
        AppLogger::warning(kTag, QStringLiteral("The cached order %1 could not be removed.").arg(key),
                           QString::fromUtf8(error.what()));
    }
}

} // namespace qv
