/*
 * Decides line by line what part of a cart ships now. Full stock cover is tested first, then the
 * tracked rule with its ship day, then partial stock. The split and the count apply the same
 * tests, so a change to one has to be made in the other.
 */
#include "features/store_orders/data/cart_availability_utils.h"

namespace qv {

namespace {

bool isTracked(const RUKStoreProductModel& line) {
    return line.isProcessedProduct == 1 || line.isProcessedProduct == 3 || line.isProcessedProduct == 4;
}

// Blocked when the ship day lies strictly before the nearest available day (times of day ignored). No
// ship date, no nearest date or one that does not read blocks nothing.
bool isDateBlocked(const RUKStoreProductModel& line, const std::optional<DateTime>& shipDate) {
    if (!shipDate || !shipDate->isValid() || line.nearestAvailableShipDate.isEmpty()) {
        return false;
    }
    const std::optional<DateTime> nearest = DateTime::parse(line.nearestAvailableShipDate);
    if (!nearest) {
        return false;
    }
    return shipDate->date() < nearest->date();
}

// Equal quantities count as covered, and the ship day plays no part here.
bool coversEntered(const RUKStoreProductModel& line) { return line.stockQty >= line.enteredQuantity; }

} // namespace

CartSplit splitCartForSubmission(const QList<RUKStoreProductModel>& cart, const std::optional<DateTime>& shipDate) {
    CartSplit split;
    for (const RUKStoreProductModel& line : cart) {
        if (coversEntered(line) || (isTracked(line) && !isDateBlocked(line, shipDate))) {
            split.toSubmit.append(line);
        } else if (line.stockQty > 0) {
            // With 5 entered and 3 in stock, 3 are submitted and 2 kept. A tracked line with a
            // blocked day also lands here.
            split.toSubmit.append(line.copyWith({.enteredQuantity = line.stockQty, .stockQty = line.stockQty}));
            split.toKeep.append(line.copyWith({.enteredQuantity = line.enteredQuantity - line.stockQty}));
        } else {
            // Zero or negative stock leaves nothing to send, so the line stays whole.
            split.toKeep.append(line);
        }
    }
    return split;
}

int availableProductCount(const QList<RUKStoreProductModel>& cart, const std::optional<DateTime>& shipDate) {
    int count = 0;
    for (const RUKStoreProductModel& line : cart) {
        if (coversEntered(line) || line.stockQty > 0 || (isTracked(line) && !isDateBlocked(line, shipDate))) {
            ++count;
        }
    }
    return count;
}

} // namespace qv
