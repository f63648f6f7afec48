/*
 * Turns the back end's cooler rows into BRCoolerModel values in two passes. The first runs each
 * entry of a key table through check(), which reads the value by its kind and drops it, so a wrong
 * type throws even for a key that has no field. The second reads the kept keys again into the
 * fields. A list is read row by row in its own order, and the first row that throws ends the whole
 * read.
 */
#include "features/order_fulfillment/model/b_r_cooler_model.h"

#include <array>
#include <string_view>

namespace qv {

namespace {

// Selects the json reader in check(). The switch there has no default, so a new kind without a
// case of its own would let its values pass unread.
enum class Kind { integer, real, text, flag };

// The array below spells out its size: a 49th entry does not compile until the 48 is raised, and a
// number set too high would leave nameless integer entries at the end.
struct Key {
    std::string_view name;
    Kind kind;
};

// Every key the back end sends, in its order; the kept ones are read again into their fields.
constexpr std::array<Key, 48> kKeys{{
    {"ID", Kind::integer},
    {"KFlogID", Kind::integer},
    {"Serial", Kind::integer},
    {"Weight", Kind::real},
    {"PartCode", Kind::text},
    {"DateLogged", Kind::text},
    {"PartName", Kind::text},
    {"AnimalCategory", Kind::text},
    {"AnimalType", Kind::text},
    {"originalWeight", Kind::real},
    {"Supplier", Kind::text},
    {"Status", Kind::text},
    {"CreatedDate", Kind::text},
    {"DaysInCooler", Kind::integer},
    {"BRStatusCode", Kind::integer},
    {"BRStatus", Kind::text},
    {"CompletedDate", Kind::text},
    {"CompletedBy", Kind::text},
    {"Remarks", Kind::text},
    {"UpdatedDate", Kind::text},
    {"Updatedby", Kind::text},
    {"SideNumber", Kind::integer},
    {"SideWeight", Kind::real},
    {"TotalRecordCount", Kind::integer},
    {"ReservationCode", Kind::text},
    {"ReservedBy", Kind::text},
    {"ReservedDate", Kind::text},
    {"ReservationRemarks", Kind::text},
    {"tag_IsCustomer", Kind::flag},
    {"tag_NoLiver", Kind::flag},
    {"tag_NoTounge", Kind::flag},
    {"tag_OverThirtyMonths", Kind::flag},
    {"tag_SlaughterOnly", Kind::flag},
    {"tag_NoHeart", Kind::flag},
    {"tag_GrassFed", Kind::flag},
    {"IsMeatGraded", Kind::flag},
    {"MeatGradeClass", Kind::text},
    {"isCWSOName", Kind::text},
    {"IsCWSO", Kind::integer},
    {"IsBoxed", Kind::flag},
    {"CustomStatus", Kind::integer},
    {"CustomNumber", Kind::text},
    {"CarcassNumber", Kind::text},
    {"ReservedFor", Kind::text},
    {"InstructionsFrom", Kind::text},
    {"DateBoxed", Kind::text},
    {"BoxedLocation", Kind::text},
    {"PickupDate", Kind::text},
}};

void check(const ordered_json& obj, const Key& key) {
    switch (key.kind) {
    case Kind::integer:
        json::toInt(obj, key.name, 0);
        break;
    case Kind::real:
        json::toNumber(obj, key.name, 0.0);
        break;
    case Kind::text:
        json::toAnyText(obj, key.name);
        break;
    case Kind::flag:
        json::toNumberFlag(obj, key.name);
        break;
    }
}

} // namespace

BRCoolerModel BRCoolerModel::fromJson(const ordered_json& obj) {
    json::requireObject(obj, "BRCoolerModel");
    // Runs before a field is filled and in table order, so of several bad values the first in
    // kKeys is the one reported: with both "Serial" and "IsBoxed" badly typed, the error is about
    // "Serial".
    for (const Key& key : kKeys) {
        check(obj, key);
    }
    // These reads use the same reader and default as the check of the same key, so what passed
    // above does not throw here. Keep the two in step when a key changes its kind.
    BRCoolerModel row;
    row.id = json::toInt(obj, "ID", 0);
    row.serial = json::toInt(obj, "Serial", 0);
    row.weight = json::toNumber(obj, "Weight", 0.0);
    row.partCode = json::toAnyText(obj, "PartCode");
    row.dateLogged = json::toAnyText(obj, "DateLogged");
    row.partName = json::toAnyText(obj, "PartName");
    row.animalType = json::toAnyText(obj, "AnimalType");
    row.originalWeight = json::toNumber(obj, "originalWeight", 0.0);
    row.brStatus = json::toAnyText(obj, "BRStatus");
    row.sideNumber = json::toInt(obj, "SideNumber", 0);
    row.sideWeight = json::toNumber(obj, "SideWeight", 0.0);
    row.customNumber = json::toAnyText(obj, "CustomNumber");
    row.carcassNumber = json::toAnyText(obj, "CarcassNumber");
    return row;
}

QList<BRCoolerModel> BRCoolerModel::fromJsonList(const ordered_json& list) {
    // An empty array is fine and gives an empty list; null or a single row object is refused.
    if (!list.is_array()) {
        throw JsonReadError("BRCoolerModel", "expected a list of cooler rows");
    }
    QList<BRCoolerModel> rows;
    rows.reserve(static_cast<qsizetype>(list.size()));
    for (const ordered_json& row : list) {
        rows << fromJson(row);
    }
    return rows;
}

} // namespace qv
