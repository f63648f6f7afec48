/*
 * Maps one mechanical-ratings record to JSON and back, as the counterpart of the electrical one
 * and nested in equipment records the same way.
 */
#include "features/equipment_maintenance/model/em_mechanical_specs_model.h"

#include "core/models/model_json.h"

namespace qv {

EmMechanicalSpecsModel EmMechanicalSpecsModel::fromJson(const ordered_json& obj) {
    using namespace json;
    requireObject(obj, "EmMechanicalSpecsModel");
    // Filled by position: the order must follow the header's fields. Unlike the horsepower in the
    // electrical record, nothing here has a default, so a missing key fails the whole record.
    return {toInt(obj, "id"),
            toInt(obj, "equipment_id"),
            toInt(obj, "rpm"),
            toInt(obj, "max_psi"),
            toReal(obj, "cfm_required"),
            toInt(obj, "static_weight"),
            toInt(obj, "dynamic_load"),
            toReal(obj, "capacity_throughput"),
            toText(obj, "unit_of_measure")};
}

QList<EmMechanicalSpecsModel> EmMechanicalSpecsModel::fromJsonList(const ordered_json& list) {
    return model_json::readList<EmMechanicalSpecsModel>(list, "MechanicalSpecification");
}

ordered_json EmMechanicalSpecsModel::toJson() const {
    // Uses the same keys as fromJson; the two lists have to change together.
    return {{"id", id},
            {"equipment_id", equipmentId},
            {"rpm", rpm},
            {"max_psi", maxPsi},
            {"cfm_required", cfmRequired},
            {"static_weight", staticWeight},
            {"dynamic_load", dynamicLoad},
            {"capacity_throughput", capacityThroughput},
            {"unit_of_measure", unitOfMeasure}};
}

} // namespace qv
