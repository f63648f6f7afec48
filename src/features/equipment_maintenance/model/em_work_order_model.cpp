/*
 * Reads a loosely typed work order row into an EMWorkOrderModel, writes one back and makes changed
 * copies. fromJson takes each key through a lenient reader; the helpers below it handle raw values
 * and block lists, while _toAssignedList and _toSections accept an array either as such or packed
 * in JSON text. toJson writes those lists as text, so the two readers must go on accepting that
 * form. No state is shared: each call works on its arguments and the model alone.
 */
#include "features/equipment_maintenance/model/em_work_order_model.h"

#include "core/json/json_dates.h"
#include "core/json/json_loose.h"
#include "core/models/model_json.h"

namespace qv {

namespace {

// A missing key and an explicit null both come out as a null value, so a row without "root_cause"
// is later written with "root_cause": null.
ordered_json workOrderRawValue(const ordered_json& obj, std::string_view key) {
    const ordered_json* v = json::find(obj, key);
    return v ? *v : ordered_json();
}

// Only a missing key is settled here; a key that holds null still goes to _toSections, which may
// also throw for an array with an unreadable block.
QList<EmPMSectionModel> workOrderBlocksAt(const ordered_json& obj, std::string_view key) {
    const ordered_json* v = json::find(obj, key);
    return v ? EMWorkOrderModel::_toSections(*v) : QList<EmPMSectionModel>();
}

// A raw value given as null keeps the record's own: copyWith never clears a field.
ordered_json workOrderRawOr(const std::optional<ordered_json>& given, const ordered_json& own) {
    // An optional that holds a JSON null still counts as set, so both tests are needed before the
    // given value may win.
    return given && !given->is_null() ? *given : own;
}

// Text is taken as it stands, untrimmed. Null becomes empty, which assigneeNames then drops, and
// any other value becomes its compact JSON, so the number 7 is kept as the name "7".
QString assigneeText(const ordered_json& element) {
    if (element.is_string()) {
        return QString::fromStdString(element.get_ref<const std::string&>());
    }
    return element.is_null() ? QString() : json::writeCompactText(element);
}

// Order and duplicates are kept: ["Ann", null, "", "Ann"] gives "Ann", "Ann". A name made only of
// blanks is not empty and stays.
QStringList assigneeNames(const ordered_json& list) {
    QStringList names;
    for (const auto& element : list) {
        QString name = assigneeText(element);
        if (!name.isEmpty()) {
            names.append(std::move(name));
        }
    }
    return names;
}

} // namespace

// These are the offered choices, not a check: fromJson and copyWith accept any other status text
// as well.
QStringList EMWorkOrderModel::statuses() {
    return {QStringLiteral("Open"), QStringLiteral("In Progress"), QStringLiteral("On Hold"),
            QStringLiteral("Completed"), QStringLiteral("Closed")};
}

EMWorkOrderModel EMWorkOrderModel::empty() {
    EMWorkOrderModel blank;
    // One clock reading serves all three dates, so they are equal. The actual start is set here,
    // while fromJson leaves it unset for a row that has none.
    blank.createdDate = DateTime::now();
    blank.scheduledStart = blank.createdDate;
    blank.actualStart = blank.createdDate;
    return blank;
}

EMWorkOrderModel EMWorkOrderModel::fromJson(const ordered_json& obj) {
    using namespace json;
    requireObject(obj, "EMWorkOrderModel");
    // Read once, so a row that lacks both the created and the scheduled date gets the same moment
    // for both.
    const DateTime now = DateTime::now();
    const ordered_json* assignees = find(obj, "assigned_to_staged");
    // The values are matched to the fields by position, in the struct's declaration order.
    // Swapping two of one type, such as equipment and location id, would still compile and
    // silently mix them up. Created and scheduled date fall back to now; actual start and end stay
    // unset when they cannot be read.
    return {_toInt(obj, "id"),
            toAnyText(obj, "work_order_number"),
            _toInt(obj, "equipment_id"),
            _toInt(obj, "location_id"),
            toAnyText(obj, "location_name"),
            _toInt(obj, "room_id"),
            toAnyText(obj, "room_name"),
            _toInt(obj, "maintenance_plan_id"),
            toAnyText(obj, "request_type_id", QStringLiteral("1")),
            toAnyText(obj, "request_type_name"),
            _toInt(obj, "priority_id", 1),
            toAnyText(obj, "priority_name"),
            toAnyText(obj, "status", QStringLiteral("Open")),
            toAnyText(obj, "issue_description"),
            workOrderRawValue(obj, "root_cause"),
            workOrderRawValue(obj, "corrective_action"),
            toAnyText(obj, "requested_by"),
            toAnyText(obj, "assigned_to"),
            assignees ? _toAssignedList(*assignees) : QStringList(),
            _toDate(obj, "created_date").value_or(now),
            _toDate(obj, "scheduled_start").value_or(now),
            _toDate(obj, "actual_start"),
            _toDate(obj, "actual_end"),
            _toInt(obj, "estimated_cost"),
            workOrderRawValue(obj, "actual_cost"),
            _toInt(obj, "downtime_minutes"),
            toTruthy(obj, "requires_followup"),
            workOrderRawValue(obj, "closed_by"),
            workOrderRawValue(obj, "closed_date"),
            _toInt(obj, "created_by_id"),
            toAnyText(obj, "created_by"),
            workOrderBlocksAt(obj, "sections_json"),
            workOrderBlocksAt(obj, "detailed_issue_json"),
            workOrderBlocksAt(obj, "detailed_root_cause_json"),
            workOrderBlocksAt(obj, "detailed_corrective_action_json")};
}

ordered_json EMWorkOrderModel::toJson() const {
    using json::localDateOrNull;
    // Collected as an array and then written as text. An empty list becomes "[]", which
    // _toAssignedList decodes to no names again.
    ordered_json names = ordered_json::array();
    for (const QString& name : assignedToStaged) {
        names.push_back(name);
    }
    // ordered_json keeps insertion order, so the keys are written in the order listed here. That
    // order differs from the struct's: the block lists come right after the room.
    return {{"id", id},
            {"work_order_number", workOrderNumber},
            {"equipment_id", equipmentId},
            {"location_id", locationId},
            {"location_name", locationName},
            {"room_id", roomId},
            {"room_name", roomName},
            {"sections_json", EmPMSectionModel::toJsonText(sections)},
            {"detailed_issue_json", EmPMSectionModel::toJsonText(issueDetailSections)},
            {"detailed_root_cause_json", EmPMSectionModel::toJsonText(rootCauseSections)},
            {"detailed_corrective_action_json", EmPMSectionModel::toJsonText(correctiveActionSections)},
            {"maintenance_plan_id", maintenancePlanId},
            {"request_type_id", requestTypeId},
            {"request_type_name", requestTypeName},
            {"priority_id", priorityId},
            {"priority_name", priorityName},
            {"status", status},
            {"issue_description", issueDescription},
            {"root_cause", rootCause},
            {"corrective_action", correctiveAction},
            {"requested_by", requestedBy},
            {"assigned_to", assignedTo},
            {"assigned_to_staged", json::writeCompactText(names)},
            {"created_date", localDateOrNull(createdDate)},
            {"scheduled_start", localDateOrNull(scheduledStart)},
            {"actual_start", localDateOrNull(actualStart)},
            {"actual_end", localDateOrNull(actualEnd)},
            {"estimated_cost", estimatedCost},
            {"actual_cost", actualCost},
            {"downtime_minutes", downtimeMinutes},
            {"requires_followup", requiresFollowup},
            {"closed_by", closedBy},
            {"closed_date", closedDate},
            {"created_by_id", createdById},
            {"created_by", createdBy}};
}

EMRequestType EMWorkOrderModel::requestType() const {
    // "3" gives id 3, while an empty text, "abc" or a number too large for 64 bits fails to parse
    // and gives 1. A number that does parse is passed on without a range check.
    bool ok = false;
    const qint64 parsed = requestTypeId.toLongLong(&ok, 10);
    return EMRequestType::fromID(ok ? parsed : 1);
}

QStringList EMWorkOrderModel::_toAssignedList(const ordered_json& value) {
    if (value.is_array()) {
        return assigneeNames(value);
    }
    // Null, numbers and objects give no assignees; unlike the elements of an array, they are not
    // turned into text.
    if (!value.is_string()) {
        return {};
    }
    const QString text = QString::fromStdString(value.get_ref<const std::string&>()).trimmed();
    if (text.isEmpty()) {
        return {};
    }
    // Only text that begins with "[" is decoded. A plain "42" or "null" is also valid JSON, but
    // stays a name this way.
    if (text.startsWith(u'[')) {
        try {
            const ordered_json decoded = json::parse(text);
            if (decoded.is_array()) {
                return assigneeNames(decoded);
            }
        } catch (const JsonReadError&) {
            // not JSON after all: a name that begins with "["
        }
    }
    // The whole text is one name and is not split: "Ann, Bob" gives a single entry, and "[Ann"
    // comes here after its failed decode.
    return {text};
}

QList<EmPMSectionModel> EMWorkOrderModel::_toSections(const ordered_json& value) {
    // A result settles the matter even when it is an empty list. Without one, an array is read
    // directly and any other kind of value gives no blocks.
    if (auto inText = EmPMSectionModel::fromJsonText(value)) {
        return *std::move(inText);
    }
    return value.is_array() ? EmPMSectionModel::fromJsonList(value) : QList<EmPMSectionModel>();
}

EMWorkOrderModel EMWorkOrderModel::copyWith(const Changes& c) const {
    // Positional like fromJson, so a new field needs its place in both. A set change wins even
    // when it is empty or 0, so text and lists can be cleared. The raw fields and the two actual
    // dates cannot: null or unset there means "keep".
    return {c.id.value_or(id),
            c.workOrderNumber.value_or(workOrderNumber),
            c.equipmentId.value_or(equipmentId),
            c.locationId.value_or(locationId),
            c.locationName.value_or(locationName),
            c.roomId.value_or(roomId),
            c.roomName.value_or(roomName),
            c.maintenancePlanId.value_or(maintenancePlanId),
            c.requestTypeId.value_or(requestTypeId),
            c.requestTypeName.value_or(requestTypeName),
            c.priorityId.value_or(priorityId),
            c.priorityName.value_or(priorityName),
            c.status.value_or(status),
            c.issueDescription.value_or(issueDescription),
            workOrderRawOr(c.rootCause, rootCause),
            workOrderRawOr(c.correctiveAction, correctiveAction),
            c.requestedBy.value_or(requestedBy),
            c.assignedTo.value_or(assignedTo),
            c.assignedToStaged.value_or(assignedToStaged),
            c.createdDate.value_or(createdDate),
            c.scheduledStart.value_or(scheduledStart),
            c.actualStart ? c.actualStart : actualStart,
            c.actualEnd ? c.actualEnd : actualEnd,
            c.estimatedCost.value_or(estimatedCost),
            workOrderRawOr(c.actualCost, actualCost),
            c.downtimeMinutes.value_or(downtimeMinutes),
            c.requiresFollowup.value_or(requiresFollowup),
            workOrderRawOr(c.closedBy, closedBy),
            workOrderRawOr(c.closedDate, closedDate),
            c.createdById.value_or(createdById),
            c.createdBy.value_or(createdBy),
            c.sections.value_or(sections),
            c.issueDetailSections.value_or(issueDetailSections),
            c.rootCauseSections.value_or(rootCauseSections),
            c.correctiveActionSections.value_or(correctiveActionSections)};
}

} // namespace qv
