#pragma once

#include "features/orders/model/r_u_k_build_product_order.h"
#include "features/orders/model/r_u_k_store_product_model.h"

#include <QList>

namespace qv {

// How much of an ordered line its build rows cover. Sums of decimal quantities carry binary noise
// (0.1 + 0.7 falls just short of 0.8), so quantities are compared, shown and sent after rounding to
// six decimals. The build-list dialog, the product line, the complete-order sheet and the back-order
// all go through this one rule, so a line is short in all of them or in none.
struct BuildQuantity {
    // To six decimals; never -0.
    static double rounded(double quantity);
    // The rounded sum of the rows' quantities; 0 without rows.
    static double built(const QList<RUKBuildProductOrder>& rows);
    static double built(const RUKStoreProductModel& line);
    // Built less ordered, rounded: 0 when fully built, above 0 when over, below 0 when short.
    static double difference(double built, double ordered);
    // What is still to build of the line, rounded and never below 0.
    static double shortOf(const RUKStoreProductModel& line);
    // Something is left to build after rounding.
    static bool isShort(const RUKStoreProductModel& line) { return shortOf(line) > 0.0; }
};

} // namespace qv
