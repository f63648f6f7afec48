#pragma once

#include "core/time/date_time.h"
#include "features/orders/model/r_u_k_store_product_model.h"

#include <QList>
#include <optional>

namespace qv {

// What of a cart can go out with an order shipping on a given day. Stock short of the entered quantity
// ships what is in stock; a tracked product (kinds 1, 3, 4) ships whole unless the ship day lies before
// its nearest available ship day.
struct CartSplit {
    QList<RUKStoreProductModel> toKeep;   // stays in the cart
    QList<RUKStoreProductModel> toSubmit; // sent now
};

// Both lists keep cart order. A split line gives two copies that differ only in their quantities: the
// submitted piece has the stock as entered quantity (and stock), the kept piece the rest (stock as it was).
CartSplit splitCartForSubmission(const QList<RUKStoreProductModel>& cart, const std::optional<DateTime>& shipDate);

// The lines of which at least something can go out; a split line counts once.
int availableProductCount(const QList<RUKStoreProductModel>& cart, const std::optional<DateTime>& shipDate);

} // namespace qv
