/*
 * Maps raw ids to units by scanning one hand-written list.
 */
#include "core/models/ruk_unit_types.h"

namespace qv {

QList<RUKUnitTypes> RUKUnitTypes::values() {
    // A new enumerator must be added here too, or fromID answers none for its id.
    return {none,   pieces, bundle, meter, kilograms, feet, rolls, ruck, litre,
            pounds, pack,   cases,  pail,  bag,       box,  grams, bulk, basket};
}

RUKUnitTypes RUKUnitTypes::fromID(qint64 id) {
    for (const auto unit : values()) {
        if (unit.id() == id) {
            return unit;
        }
    }
    return none;
}

} // namespace qv
