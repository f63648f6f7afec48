/*
 * Converts maintenance schedules between JSON and the struct and builds blank or altered ones.
 * Reading goes mostly through the loose readers, which replace unusable numbers and dates with
 * fallbacks. The procedure blocks travel as a JSON text inside the record, so both directions hand
 * them to EmPMSectionModel. A schedule that is read and written again loses its location and room
 * names, as toJson leaves them out.
 */
#include "features/equipment_maintenance/model/em_pm_schedule_model.h"

#include "core/json/json_dates.h"
#include "core/json/json_loose.h"
#include "core/models/model_json.h"

namespace qv {

namespace {

// Gives the ISO text, or JSON null for nullopt. Start and creation dates convert to an engaged
// optional on the call, so only the end date can come out as null.
ordered_json scheduleDateJson(const std::optional<DateTime>& value) {
    return value ? ordered_json(value->toIso8601()) : ordered_json();
}

} // namespace

EmPMScheduleModel EmPMScheduleModel::empty() {
    EmPMScheduleModel blank;
    blank.startDate = DateTime::now();
    // Copied rather than read from the clock again, so both dates are the same instant.
    blank.createdDate = blank.startDate;
    return blank;
}

EmPMScheduleModel EmPMScheduleModel::fromJson(const ordered_json& obj) {
    using namespace json;
    requireObject(obj, "EmPMScheduleModel");
    // Taken once, so a record lacking both its start and creation dates gets one identical instant
    // for the two.
    const DateTime now = DateTime::now();
    const ordered_json* sectionsValue = find(obj, "sections_json");
    // Positional, in the header's field order. A missing end date stays nullopt, while the
    // interval, month day, year month and year day fall back to 1, not 0.
    return {_toInt(obj, "id"),
            _toInt(obj, "equipment_id"),
            toTextOrEmpty(obj, "equipment_name"),
            toTextOrEmpty(obj, "title"),
            toTextOrEmpty(obj, "summary"),
            _toInt(obj, "location_id"),
            toTextOrEmpty(obj, "location_name"),
            _toInt(obj, "room_id"),
            toTextOrEmpty(obj, "room_name"),
            toText(obj, "priority", QStringLiteral("Medium")),
            _toInt(obj, "estimated_duration_minutes"),
            toText(obj, "recurrence_type", QStringLiteral("Once")),
            _toDate(obj, "start_date").value_or(now),
            _toDate(obj, "end_date"),
            _toInt(obj, "interval_value", 1),
            _toIntList(obj, "week_days"),
            _toInt(obj, "month_day", 1),
            _toInt(obj, "year_month", 1),
            _toInt(obj, "year_day", 1),
            toTruthy(obj, "run_on_weekdays"),
            sectionsValue ? _toSections(*sectionsValue) : QList<EmPMSectionModel>(),
            _toDate(obj, "created_date").value_or(now),
            _toInt(obj, "created_by_id"),
            toTextOrEmpty(obj, "created_by")};
}

QList<EmPMScheduleModel> EmPMScheduleModel::fromJsonList(const ordered_json& list) {
    return model_json::readList<EmPMScheduleModel>(list, "schedules");
}

ordered_json EmPMScheduleModel::toJson() const {
    // Starts as an explicit array: a default-made value would be null, and an empty day list would
    // then be written as the text "null" instead of "[]". Days 1 and 3 give the text "[1,3]".
    ordered_json days = ordered_json::array();
    for (const qint64 day : weekDays) {
        days.push_back(day);
    }
    return {{"id", id},
            {"equipment_id", equipmentId},
            {"equipment_name", equipmentName},
            {"title", title},
            {"summary", summary},
            {"location_id", locationID},
            {"room_id", roomID},
            {"priority", priority},
            {"estimated_duration_minutes", estimatedDurationMinutes},
            {"recurrence_type", recurrenceType},
            {"start_date", scheduleDateJson(startDate)},
            {"end_date", scheduleDateJson(endDate)},
            {"interval_value", intervalValue},
            {"week_days", json::writeCompactText(days)},
            {"month_day", monthDay},
            {"year_month", yearMonth},
            {"year_day", yearDay},
            {"run_on_weekdays", runOnWeekdays},
            {"sections_json", EmPMSectionModel::toJsonText(sections)},
            {"created_date", scheduleDateJson(createdDate)},
            {"created_by_id", createdById},
            {"created_by", createdBy}};
}

// Turns the nullopt of an unreadable text into an empty list, so bad blocks do not make the
// schedule fail. The caller can no longer tell such a text from one without blocks.
QList<EmPMSectionModel> EmPMScheduleModel::_toSections(const ordered_json& value) {
    return EmPMSectionModel::fromJsonText(value).value_or(QList<EmPMSectionModel>());
}

EmPMScheduleModel EmPMScheduleModel::copyWith(const Changes& c) const {
    // A given end date wins over the present one, but the clear flag is applied last and wins over
    // both. Without the flag, nullopt in the changes could only mean "keep", leaving no way to
    // remove the date.
    std::optional<DateTime> end = c.endDate ? c.endDate : endDate;
    if (c.clearEndDate) {
        end.reset();
    }
    return {id,
            c.equipmentId.value_or(equipmentId),
            c.equipmentName.value_or(equipmentName),
            c.title.value_or(title),
            c.summary.value_or(summary),
            c.locationID.value_or(locationID),
            c.locationName.value_or(locationName),
            c.roomID.value_or(roomID),
            c.roomName.value_or(roomName),
            c.priority.value_or(priority),
            c.estimatedDurationMinutes.value_or(estimatedDurationMinutes),
            c.recurrenceType.value_or(recurrenceType),
            c.startDate.value_or(startDate),
            end,
            c.intervalValue.value_or(intervalValue),
            c.weekDays.value_or(weekDays),
            c.monthDay.value_or(monthDay),
            c.yearMonth.value_or(yearMonth),
            c.yearDay.value_or(yearDay),
            c.runOnWeekdays.value_or(runOnWeekdays),
            c.sections.value_or(sections),
            c.createdDate.value_or(createdDate),
            c.createdById.value_or(createdById),
            c.createdBy.value_or(createdBy)};
}

} // namespace qv
