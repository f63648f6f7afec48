/*
 * Reads, writes and copies date records. The full date may be absent in memory and on reading, but
 * toJson refuses to write without it, so a record from empty() needs a fullDate first.
 */
#include "core/models/date_model.h"

#include "core/models/model_json.h"

namespace qv {

DateModel DateModel::fromJson(const ordered_json& obj) {
    json::requireObject(obj, "DateModel");
    return {json::toInt(obj, "Year"),          json::toInt(obj, "Month"),
            json::toInt(obj, "Day"),           model_json::toOptDateTime(obj, "FullDate"),
            json::toTextOrEmpty(obj, "Title"), json::toTextOrEmpty(obj, "Description")};
}

QList<DateModel> DateModel::fromJsonList(const ordered_json& list) {
    return model_json::readList<DateModel>(list, "DateModel list");
}

ordered_json DateModel::toJson() const {
    if (!fullDate) {
        throw JsonReadError("FullDate", "required to write a date");
    }
    // Year, Month and Day go out as stored and are not derived from fullDate, which alone is
    // converted to local time. Code that changes one must keep the others in step.
    return {{"Year", year},   {"Month", month},
            {"Day", day},     {"FullDate", fullDate->toLocal().toIso8601()},
            {"Title", title}, {"Description", description}};
}

DateModel DateModel::copyWith(const Changes& c) const {
    return {c.year.value_or(year),   c.month.value_or(month),
            c.day.value_or(day),     c.fullDate ? c.fullDate : fullDate,
            c.title.value_or(title), c.description.value_or(description)};
}

} // namespace qv
