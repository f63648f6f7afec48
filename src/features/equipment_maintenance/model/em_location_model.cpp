/*
 * Reads and writes a location with its counts, images and result. The date is the uneven part:
 * toJson turns it into local time through localDateOrNull, whereas the equipment record writes its
 * ISO 8601 text.
 */
#include "features/equipment_maintenance/model/em_location_model.h"

#include "core/json/json_dates.h"
#include "core/models/model_json.h"

namespace qv {

EmLocationModel EmLocationModel::empty() {
    // The image list and thumbnail stay nullopt here, which is distinct from an empty list when
    // two locations are compared.
    EmLocationModel blank;
    blank.createdDate = DateTime::now();
    return blank;
}

EmLocationModel EmLocationModel::fromJson(const ordered_json& obj) {
    using namespace json;
    requireObject(obj, "EmLocationModel");
    return {toInt(obj, "ID"),
            toText(obj, "Code"),
            toText(obj, "Name"),
            toText(obj, "Description"),
            model_json::toDateTime(obj, "CreatedDate"),
            toText(obj, "CreatedBy"),
            toInt(obj, "CountRooms"),
            toInt(obj, "CountEquipments"),
            model_json::readList<EMImageModel>(toListOrText(obj, "ImageList"), "ImageList"),
            model_json::toNullableText(obj, "ImageThumbURL"),
            toOptRecord(obj, "bresp", BaseResult::fromJson).value_or(BaseResult())};
}

ordered_json EmLocationModel::toJson() const {
    // An absent image list goes out as [] and would read back as a present, empty list, so a blank
    // location does not equal itself after a round trip. An absent thumbnail becomes null instead.
    return {{"ID", id},
            {"Code", code},
            {"Name", name},
            {"Description", description},
            {"CreatedDate", json::localDateOrNull(createdDate)},
            {"CreatedBy", createdBy},
            {"CountRooms", countRooms},
            {"CountEquipments", countEquipments},
            {"ImageList", model_json::writeList(imageList.value_or(QList<EMImageModel>()))},
            {"ImageThumbURL", json::orNull(imageThumbURL)},
            {"bresp", bresp.toJson()}};
}

} // namespace qv
