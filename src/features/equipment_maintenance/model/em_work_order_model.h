#pragma once

#include "core/json/json.h"
#include "core/time/date_time.h"
#include "features/equipment_maintenance/model/em_pm_section_model.h"
#include "features/equipment_maintenance/model/em_request_type.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace qv {

// A work order: asset context, the schedule that produced it, request type, priority, status, people,
// dates, costs and four block lists. Read leniently (numbers from text, dates from text with a fallback,
// lists from arrays or JSON text); written in one fixed form. The five fields typed ordered_json are held
// as received (null when absent) and written back unchanged.
struct EMWorkOrderModel {
    qint64 id = 0;
    QString workOrderNumber;
    qint64 equipmentId = 0;
    qint64 locationId = 0;
    QString locationName;
    qint64 roomId = 0;
    QString roomName;
    qint64 maintenancePlanId = 0; // the schedule that produced the order, 0 for none
    QString requestTypeId = QStringLiteral("1");
    QString requestTypeName;
    qint64 priorityId = 1; // an EMPriorityLevel id
    QString priorityName;
    QString status = QStringLiteral("Open");
    QString issueDescription;
    ordered_json rootCause;
    ordered_json correctiveAction;
    QString requestedBy;
    QString assignedTo;
    QStringList assignedToStaged; // names of the assigned technicians
    DateTime createdDate;
    DateTime scheduledStart;
    std::optional<DateTime> actualStart; // unset when the row has none, and written back as null
    std::optional<DateTime> actualEnd;
    qint64 estimatedCost = 0; // whole currency units
    ordered_json actualCost;
    qint64 downtimeMinutes = 0;
    bool requiresFollowup = false;
    ordered_json closedBy;
    ordered_json closedDate;
    qint64 createdById = 0;
    QString createdBy;
    QList<EmPMSectionModel> sections;
    QList<EmPMSectionModel> issueDetailSections;
    QList<EmPMSectionModel> rootCauseSections;
    QList<EmPMSectionModel> correctiveActionSections;

    // "Open", "In Progress", "On Hold", "Completed", "Closed", in the order the screens offer them.
    static QStringList statuses();

    // Nothing assigned, the created, scheduled and actual start "now" by the current clock.
    static EMWorkOrderModel empty();
    // Fails only for a row that is no object and for a block list given directly as an array holding a
    // block that cannot be read.
    static EMWorkOrderModel fromJson(const ordered_json& obj);
    // 35 keys; dates as local time without zone; block lists and assignees as JSON texts.
    ordered_json toJson() const;

    // `requestTypeId` as a decimal id; corrective when it is none.
    EMRequestType requestType() const;

    // Assignees from an array, the JSON text of one, or a single plain name; empty names dropped.
    static QStringList _toAssignedList(const ordered_json& value);
    // A block list from the JSON text of an array (any failure: no blocks) or from an array itself (a
    // block that cannot be read fails the read).
    static QList<EmPMSectionModel> _toSections(const ordered_json& value);

    struct Changes {
        std::optional<qint64> id;
        std::optional<QString> workOrderNumber;
        std::optional<qint64> equipmentId;
        std::optional<qint64> locationId;
        std::optional<QString> locationName;
        std::optional<qint64> roomId;
        std::optional<QString> roomName;
        std::optional<qint64> maintenancePlanId;
        std::optional<QString> requestTypeId;
        std::optional<QString> requestTypeName;
        std::optional<qint64> priorityId;
        std::optional<QString> priorityName;
        std::optional<QString> status;
        std::optional<QString> issueDescription;
        std::optional<ordered_json> rootCause;
        std::optional<ordered_json> correctiveAction;
        std::optional<QString> requestedBy;
        std::optional<QString> assignedTo;
        std::optional<QStringList> assignedToStaged;
        std::optional<DateTime> createdDate;
        std::optional<DateTime> scheduledStart;
        std::optional<DateTime> actualStart;
        std::optional<DateTime> actualEnd;
        std::optional<qint64> estimatedCost;
        std::optional<ordered_json> actualCost;
        std::optional<qint64> downtimeMinutes;
        std::optional<bool> requiresFollowup;
        std::optional<ordered_json> closedBy;
        std::optional<ordered_json> closedDate;
        std::optional<qint64> createdById;
        std::optional<QString> createdBy;
        std::optional<QList<EmPMSectionModel>> sections;
        std::optional<QList<EmPMSectionModel>> issueDetailSections;
        std::optional<QList<EmPMSectionModel>> rootCauseSections;
        std::optional<QList<EmPMSectionModel>> correctiveActionSections;
    };
    EMWorkOrderModel copyWith(const Changes& changes) const;

    friend bool operator==(const EMWorkOrderModel&, const EMWorkOrderModel&) = default;
};

} // namespace qv
