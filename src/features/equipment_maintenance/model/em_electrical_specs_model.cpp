/*
 * Maps one electrical-ratings record to JSON and back under snake_case keys. Equipment records
 * nest a list of these, read through the same readList template and written by toJson.
 */
#include "features/equipment_maintenance/model/em_electrical_specs_model.h"

#include "core/models/model_json.h"

namespace qv {

EmElectricalSpecsModel EmElectricalSpecsModel::fromJson(const ordered_json& obj) {
    using namespace json;
    requireObject(obj, "EmElectricalSpecsModel");
    // The braces fill the struct by position, in the order the header declares its fields. The
    // first five are all integers, so swapping two of them, say voltage and phase, would still
    // compile and silently exchange the values.
    return {toInt(obj, "id"),
            toInt(obj, "equipment_id"),
            toInt(obj, "voltage_vac"),
            toInt(obj, "phase"),
            toInt(obj, "frequency_hz"),
            toReal(obj, "full_load_amps"),
            toReal(obj, "startup_load_amps"),
            toReal(obj, "power_kw"),
            toNumber(obj, "power_hp", 0.0),
            toText(obj, "plug_type"),
            toBool(obj, "vfd_installed")};
}

QList<EmElectricalSpecsModel> EmElectricalSpecsModel::fromJsonList(const ordered_json& list) {
    return model_json::readList<EmElectricalSpecsModel>(list, "ElectricalSpecification");
}

ordered_json EmElectricalSpecsModel::toJson() const {
    // The keys match those fromJson reads, so a rename has to be made in both places.
    return {{"id", id},
            {"equipment_id", equipmentId},
            {"voltage_vac", voltageVac},
            {"phase", phase},
            {"frequency_hz", frequencyHz},
            {"full_load_amps", fullLoadAmps},
            {"startup_load_amps", startupLoadAmps},
            {"power_kw", powerKw},
            {"power_hp", powerHp},
            {"plug_type", plugType},
            {"vfd_installed", vfdInstalled}};
}

} // namespace qv
