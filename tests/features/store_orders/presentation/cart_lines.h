/*
 * Builds cart lines for tests from the few values that vary between them, on top of the blank
 * product.
 */
#pragma once

#include "features/orders/model/r_u_k_store_product_model.h"

namespace qv::test {

// A cart line of the kind, stock and quantity in a storage area, weighed in lbs.
inline RUKStoreProductModel cartLine(const QString& uuid, const QString& name, qint64 kind, double stock,
                                     double entered, const QString& nearest = {}, qint64 seq = 1,
                                     const QString& area = QStringLiteral("Fresh Meat")) {
    // The id is derived from the uuid, so the same uuid gives the same id. It is cut to 0 to
    // 99999, so two uuids can meet on one id, and lines are best told apart by orderUUID. The kind
    // is stored in isProcessedProduct. A nearest date left out goes in as an empty text, and the
    // scan option id is set to 0.
    return RUKStoreProductModel::empty().copyWith({.id = static_cast<qint64>(qHash(uuid) % 100000),
                                                   .name = name,
                                                   .inventoryTypeName = area,
                                                   .inventoryTypeSeq = seq,
                                                   .productRUKUnitId = 3,
                                                   .productRUKUnitName = QStringLiteral("Pound"),
                                                   .productRUKUnitSymbol = QStringLiteral("lbs"),
                                                   .selectedScanOptionID = 0,
                                                   .enteredQuantity = entered,
                                                   .orderUUID = uuid,
                                                   .isProcessedProduct = kind,
                                                   .nearestAvailableShipDate = nearest,
                                                   .stockQty = stock});
}

} // namespace qv::test
