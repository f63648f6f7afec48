/*
 * Tests the thresholds from the widest down, so the first match wins: 1300 gives 5.
 */
#include "widgets/layout/em_list_layout.h"

namespace qv {

int emCrossAxisCount(double width) {
    if (width >= 1600) {
        return 6;
    }
    if (width >= 1280) {
        return 5;
    }
    if (width >= 900) {
        return 4;
    }
    if (width >= 600) {
        return 3;
    }
    return 2;
}

} // namespace qv
