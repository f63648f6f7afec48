#pragma once

#include "core/json/json.h"
#include "core/time/date_time.h"
#include "features/equipment_maintenance/model/em_pm_section_model.h"

#include <QList>
#include <QString>
#include <optional>

namespace qv {

// A preventive-maintenance schedule: which equipment, how urgently and for how long, by which
// recurrence rule and by which procedure. Read leniently: numbers and dates never fail (they take their
// fallback), a text field present with another kind than text does.
struct EmPMScheduleModel {
    qint64 id = 0;
    qint64 equipmentId = 0;
    QString equipmentName;
    QString title;
    QString summary;
    qint64 locationID = 0;
    QString locationName; // read, never written
    qint64 roomID = 0;
    QString roomName; // read, never written
    QString priority = QStringLiteral("Medium");
    qint64 estimatedDurationMinutes = 0;
    QString recurrenceType = QStringLiteral("Once"); // "Once", "Daily", "Weekly", "Monthly", "Yearly"
    DateTime startDate;
    std::optional<DateTime> endDate; // kept and shown; no rule reads it
    qint64 intervalValue = 1;        // below 1 counts as 1 where a rule uses it
    QList<qint64> weekDays;          // 1 = Monday .. 7 = Sunday, in the order chosen
    qint64 monthDay = 1;
    qint64 yearMonth = 1;
    qint64 yearDay = 1;
    bool runOnWeekdays = false;
    QList<EmPMSectionModel> sections;
    DateTime createdDate;
    qint64 createdById = 0;
    QString createdBy;

    // Start and creation "now" by the current clock.
    static EmPMScheduleModel empty();
    static EmPMScheduleModel fromJson(const ordered_json& obj);
    // Every element must be an object.
    static QList<EmPMScheduleModel> fromJsonList(const ordered_json& list);
    // 22 keys; the dates as held (UTC with "Z"); "week_days" and "sections_json" as JSON texts.
    ordered_json toJson() const;

    // The block list of "sections_json": only a text holding a JSON array of blocks counts. Anything
    // else, and any block that cannot be read, gives no blocks at all.
    static QList<EmPMSectionModel> _toSections(const ordered_json& value);

    // `id` always stays. A value given replaces the field; `clearEndDate` removes the end date (a given
    // `endDate` cannot, being a value).
    struct Changes {
        std::optional<qint64> equipmentId;
        std::optional<QString> equipmentName;
        std::optional<QString> title;
        std::optional<QString> summary;
        std::optional<qint64> locationID;
        std::optional<QString> locationName;
        std::optional<qint64> roomID;
        std::optional<QString> roomName;
        std::optional<QString> priority;
        std::optional<qint64> estimatedDurationMinutes;
        std::optional<QString> recurrenceType;
        std::optional<DateTime> startDate;
        std::optional<DateTime> endDate;
        bool clearEndDate = false;
        std::optional<qint64> intervalValue;
        std::optional<QList<qint64>> weekDays;
        std::optional<qint64> monthDay;
        std::optional<qint64> yearMonth;
        std::optional<qint64> yearDay;
        std::optional<bool> runOnWeekdays;
        std::optional<QList<EmPMSectionModel>> sections;
        std::optional<DateTime> createdDate;
        std::optional<qint64> createdById;
        std::optional<QString> createdBy;
    };
    EmPMScheduleModel copyWith(const Changes& changes) const;

    friend bool operator==(const EmPMScheduleModel&, const EmPMScheduleModel&) = default;
};

} // namespace qv
