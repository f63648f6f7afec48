#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace qv {

// A schedule's recurrence rule as the recurrence card edits it; the fields are the schedule's
// recurrenceType, intervalValue, weekDays, monthDay, yearMonth, yearDay and runOnWeekdays.
struct PmRecurrenceState {
    QString type = QStringLiteral("Once");
    int intervalValue = 1;
    QList<int> weekDays; // 1 = Monday … 7 = Sunday, in the order chosen
    int monthDay = 1;
    int yearMonth = 1;
    int yearDay = 1;
    bool runOnWeekdays = false;

    // A fresh value of the kind, every option at its default.
    static PmRecurrenceState ofType(const QString& type);

    // The kind never changes: a new kind is a fresh value.
    struct Changes {
        std::optional<int> intervalValue;
        std::optional<QList<int>> weekDays;
        std::optional<int> monthDay;
        std::optional<int> yearMonth;
        std::optional<int> yearDay;
        std::optional<bool> runOnWeekdays;
    };
    PmRecurrenceState copyWith(const Changes& changes) const;

    friend bool operator==(const PmRecurrenceState&, const PmRecurrenceState&) = default;
};

} // namespace qv
