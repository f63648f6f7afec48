/*
 * Adds up a line's build rows and compares the sum with the entered quantity, rounding each result
 * before it is tested or returned.
 */
#include "features/orders/model/build_quantity.h"

#include <cmath>

namespace qv {

double BuildQuantity::rounded(double quantity) {
    const double value = std::round(quantity * 1e6) / 1e6;
    // -0.0 compares equal to 0.0, so a rounded -0.0000001 comes out as plain 0.0.
    return value == 0.0 ? 0.0 : value;
}

double BuildQuantity::built(const QList<RUKBuildProductOrder>& rows) {
    double sum = 0.0;
    for (const RUKBuildProductOrder& row : rows) {
        sum += row.perUnitQty;
    }
    return rounded(sum);
}

double BuildQuantity::built(const RUKStoreProductModel& line) {
    // An unset build list counts as nothing built.
    return line.productOrderBuild ? built(*line.productOrderBuild) : 0.0;
}

double BuildQuantity::difference(double built, double ordered) {
    return rounded(built - ordered);
}

double BuildQuantity::shortOf(const RUKStoreProductModel& line) {
    // Entered 5 and built 3.5 differ by -1.5, so 1.5 is missing; an overbuilt line turns negative
    // here and ends as 0.
    const double missing = -difference(built(line), line.enteredQuantity);
    return missing > 0.0 ? missing : 0.0;
}

} // namespace qv
