/*
 * Converts holidays between JSON objects and HolidayModel values, and builds changed copies.
 */
#include "features/holiday/model/holiday_model.h"

#include "core/models/model_json.h"

namespace qv {

HolidayModel HolidayModel::fromJson(const ordered_json& obj) {
    using namespace json;
    requireObject(obj, "HolidayModel");
    // The values fill the fields by position, so they must follow the declaration order; swapped
    // month and day would still compile.
    return {toInt(obj, "id", 0),           toTextOrEmpty(obj, "title"), toInt(obj, "year", 0),
            toInt(obj, "month", 0),        toInt(obj, "day", 0),        toTextOrEmpty(obj, "description")};
}

QList<HolidayModel> HolidayModel::fromJsonList(const ordered_json& list) {
    return model_json::readList<HolidayModel>(list, "holidays");
}

ordered_json HolidayModel::toJson() const {
    return {{"id", id},       {"title", title}, {"year", year},
            {"month", month}, {"day", day},     {"description", description}};
}

HolidayModel HolidayModel::copyWith(const Changes& c) const {
    // Unset members keep the current value; a set but empty text replaces it.
    return {c.id.value_or(id),       c.title.value_or(title), c.year.value_or(year),
            c.month.value_or(month), c.day.value_or(day),     c.description.value_or(description)};
}

} // namespace qv
