/*
 * Holds either a date or a serial/lot number and decides which one counts. selectionType is tested
 * first in both hasValidData and displayText; productionDateType matters only when it is 0. The
 * two methods must branch alike, or the text shown would come from a field that was not checked.
 */
#include "core/models/non_ruk_tracking_model.h"

namespace qv {

NonRUKTrackingModel NonRUKTrackingModel::fromMap(const ordered_json& map) {
    json::requireObject(map, "NonRUKTrackingModel");
    // Absent numbers fall back to 0, so an empty object reads as a date record with no date kind
    // chosen, which hasValidData rejects.
    return {json::toInt(map, "selectionType", 0), json::toInt(map, "productionDateType", 0),
            json::toTextOrEmpty(map, "dateDescription"), json::toTextOrEmpty(map, "selectedDate"),
            json::toTextOrEmpty(map, "serialLotNumber")};
}

ordered_json NonRUKTrackingModel::toJson() const {
    return {{"selectionType", selectionType},
            {"productionDateType", productionDateType},
            {"dateDescription", dateDescription},
            {"selectedDate", selectedDate},
            {"serialLotNumber", serialLotNumber}};
}

bool NonRUKTrackingModel::hasValidData() const {
    if (selectionType != 0) {
        // Date fields are ignored here: selectionType 2 with a date but no serial/lot number is
        // not valid.
        return !serialLotNumber.isEmpty();
    }
    switch (productionDateType) {
    case kNoDateKind:
        return false;
    case kOtherDateKind:
        return !dateDescription.isEmpty();
    // Covers production dates and each unlisted kind, since both need selectedDate.
    default:
        return !selectedDate.isEmpty();
    }
}

// Does not test validity: kind 1 with an empty selectedDate gives the bare "Prod: ".
QString NonRUKTrackingModel::displayText() const {
    if (selectionType != 0) {
        return serialLotNumber;
    }
    switch (productionDateType) {
    case kNoDateKind:
        return {};
    case kProductionDateKind:
        return QStringLiteral("Prod: ") + selectedDate;
    case kOtherDateKind:
        return QStringLiteral("Other: ") + dateDescription;
    default:
        return QStringLiteral("BB: ") + selectedDate;
    }
}

NonRUKTrackingModel NonRUKTrackingModel::copyWith(const Changes& c) const {
    return {c.selectionType.value_or(selectionType), c.productionDateType.value_or(productionDateType),
            c.dateDescription.value_or(dateDescription), c.selectedDate.value_or(selectedDate),
            c.serialLotNumber.value_or(serialLotNumber)};
}

} // namespace qv
