/*
 * Converts an equipment record with its images and its electrical and mechanical ratings between
 * JSON and the struct, and makes blank or altered copies. Reading fails on a missing id or name
 * but takes some descriptive texts as empty, and it hands each nested list to that record type's
 * own reader. Writing fills in the absent optionals, so every key is present in the output. A copy
 * takes over everything but the result.
 */
#include "features/equipment_maintenance/model/em_equipment_model.h"

#include "core/models/model_json.h"

namespace qv {

namespace {

// Gets the list under the key, whether it is an array or a text, and reads its elements as Record.
// The key also serves as the label passed to readList.
template <typename Record> QList<Record> equipmentNestedList(const ordered_json& obj, std::string_view key) {
    return model_json::readList<Record>(json::toListOrText(obj, key), key);
}

} // namespace

EmEquipmentModel EmEquipmentModel::empty() {
    EmEquipmentModel blank;
    // A default-constructed struct already has its ids at 0 and its lists empty; only the date
    // needs the clock.
    blank.createdDate = DateTime::now();
    return blank;
}

EmEquipmentModel EmEquipmentModel::fromJson(const ordered_json& obj) {
    using namespace json;
    requireObject(obj, "EmEquipmentModel");
    // Positional, in the header's field order. Eight of the fields before the date are texts, so a
    // misplaced line among them would compile and put a value in the wrong field. With no "bresp"
    // the record gets BaseResult::empty(), so a record that was read always holds a result.
    return {toInt(obj, "ID"),
            toInt(obj, "LocationID"),
            toTextOrEmpty(obj, "LocationName"),
            toInt(obj, "RoomID"),
            toTextOrEmpty(obj, "RoomName"),
            toText(obj, "Name"),
            toText(obj, "Description"),
            toText(obj, "Brand"),
            toTextOrEmpty(obj, "Manufacturer"),
            toTextOrEmpty(obj, "Serial"),
            toTextOrEmpty(obj, "Model"),
            model_json::toDateTime(obj, "CreatedDate"),
            toTextOrEmpty(obj, "CreatedBy"),
            equipmentNestedList<EMImageModel>(obj, "ImageList"),
            equipmentNestedList<EmElectricalSpecsModel>(obj, "ElectricalSpecification"),
            equipmentNestedList<EmMechanicalSpecsModel>(obj, "MechanicalSpecification"),
            toTextOrEmpty(obj, "ImageThumbURL"),
            toOptRecord(obj, "bresp", BaseResult::fromJson).value_or(BaseResult::empty())};
}

QList<EmEquipmentModel> EmEquipmentModel::fromJsonList(const ordered_json& list) {
    return model_json::readList<EmEquipmentModel>(list, "equipment");
}

ordered_json EmEquipmentModel::toJson() const {
    return {{"ID", id},
            {"LocationID", locationId},
            {"LocationName", locationName},
            {"RoomID", roomId},
            {"RoomName", roomName},
            {"Name", name},
            {"Description", description},
            {"Brand", brand},
            {"Manufacturer", manufacturer},
            {"Serial", serial},
            {"Model", model},
            {"CreatedDate", createdDate.toIso8601()},
            {"CreatedBy", createdBy},
            {"ImageList", model_json::writeList(imageList)},
            {"ElectricalSpecification", model_json::writeList(electricalSpecification)},
            {"MechanicalSpecification", model_json::writeList(mechanicalSpecification)},
            {"ImageThumbURL", imageThumbURL.value_or(QString())},
            {"bresp", bresp.value_or(BaseResult::empty()).toJson()}};
}

// Fields without a change are taken from this record; id can be changed too. Because the result is
// dropped, copying a record that was read with no changes gives one that does not compare equal to
// it, and its toJson writes BaseResult::empty() under "bresp".
EmEquipmentModel EmEquipmentModel::copyWith(const Changes& c) const {
    return {c.id.value_or(id),
            c.locationId.value_or(locationId),
            c.locationName.value_or(locationName),
            c.roomId.value_or(roomId),
            c.roomName.value_or(roomName),
            c.name.value_or(name),
            c.description.value_or(description),
            c.brand.value_or(brand),
            c.manufacturer.value_or(manufacturer),
            c.serial.value_or(serial),
            c.model.value_or(model),
            c.createdDate.value_or(createdDate),
            c.createdBy.value_or(createdBy),
            c.imageList.value_or(imageList),
            c.electricalSpecification.value_or(electricalSpecification),
            c.mechanicalSpecification.value_or(mechanicalSpecification),
            c.imageThumbURL ? c.imageThumbURL : imageThumbURL,
            std::nullopt};
}

} // namespace qv
