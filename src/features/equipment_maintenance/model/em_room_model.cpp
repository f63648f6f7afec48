/*
 * Reads, writes and copies a room with its equipment count, images and result. Room and location
 * share the same date and thumbnail handling, but the image list here is never absent, so it is
 * written without a fallback.
 */
#include "features/equipment_maintenance/model/em_room_model.h"

#include "core/json/json_dates.h"
#include "core/models/model_json.h"

namespace qv {

EmRoomModel EmRoomModel::fromJson(const ordered_json& obj) {
    using namespace json;
    requireObject(obj, "EmRoomModel");
    // Positional, in the header's field order; the two leading ids are both integers and would
    // swap unnoticed. A missing "bresp" becomes a default BaseResult.
    return {toInt(obj, "ID"),
            toInt(obj, "LocationID"),
            toText(obj, "LocationName"),
            toText(obj, "Name"),
            toText(obj, "Description"),
            model_json::toDateTime(obj, "CreatedDate"),
            toText(obj, "CreatedBy"),
            toInt(obj, "CountEquipment"),
            model_json::readList<EMImageModel>(toListOrText(obj, "ImageList"), "ImageList"),
            model_json::toNullableText(obj, "ImageThumbURL"),
            toOptRecord(obj, "bresp", BaseResult::fromJson).value_or(BaseResult())};
}

ordered_json EmRoomModel::toJson() const {
    return {{"ID", id},
            {"LocationID", locationId},
            {"LocationName", locationName},
            {"Name", name},
            {"Description", description},
            {"CreatedDate", json::localDateOrNull(createdDate)},
            {"CreatedBy", createdBy},
            {"CountEquipment", countEquipment},
            {"ImageList", model_json::writeList(imageList)},
            {"ImageThumbURL", json::orNull(imageThumbURL)},
            {"bresp", bresp.toJson()}};
}

// Unlike the equipment copy, this one keeps the result unless another is given. The creation date
// and thumbnail are optionals themselves, so they are chosen whole: nullopt keeps the present
// state, even an absent one, and cannot clear a value.
EmRoomModel EmRoomModel::copyWith(const Changes& c) const {
    return {c.id.value_or(id),
            c.locationId.value_or(locationId),
            c.locationName.value_or(locationName),
            c.name.value_or(name),
            c.description.value_or(description),
            c.createdDate ? c.createdDate : createdDate,
            c.createdBy.value_or(createdBy),
            c.countEquipment.value_or(countEquipment),
            c.imageList.value_or(imageList),
            c.imageThumbURL ? c.imageThumbURL : imageThumbURL,
            c.bresp.value_or(bresp)};
}

} // namespace qv
