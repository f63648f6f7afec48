#pragma once

#include "core/time/date_time.h"
#include "features/equipment_maintenance/model/em_pm_schedule_model.h"
#include "features/equipment_maintenance/widgets/pm_recurrence_state.h"
#include "widgets/forms/form.h"

#include <QCoroTask>
#include <QWidget>
#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

namespace qv {

class LabeledField;
class PmRecurrenceCard;
class PmSectionBuilderCard;

// What the schedule add and edit forms share: "Schedule Info" (title, summary, priority, duration),
// the recurrence card, "Schedule Dates" (start, the "Set End Date" switch, end) and the
// "Maintenance Sections" block card, in that order, on one form: every field is checked once any
// has changed, at every change from then on.
// The cards sit in the layout given, after what the page put there first.
class PmScheduleFormCards : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kYearSeconds = 31'536'000;
    static inline const QDate kFirstDate{2020, 1, 1};
    static inline const QDate kLastDate{2100, 1, 1};

    // Seeded once from the schedule: its priority when it is one of the four exactly, else "Medium".
    PmScheduleFormCards(const EmPMScheduleModel& seed, QWidget* page, QVBoxLayout* cards);

    bool validate();
    Form& form() { return form_; }
    // The record: `base` with the form's fields (texts trimmed, the duration 0 when not a number, the
    // end date only while "Set End Date" is on, the blocks numbered 1..n in their order).
    EmPMScheduleModel record(const EmPMScheduleModel& base) const;

    QLineEdit* titleEditor() const { return title_; }
    QPlainTextEdit* summaryEditor() const { return summary_; }
    QComboBox* priorityBox() const { return priority_; }
    QLineEdit* durationEditor() const { return duration_; }
    QCheckBox* endDateSwitch() const { return hasEnd_; }
    QPushButton* startField() const { return start_; }
    QPushButton* endField() const { return end_; }
    const DateTime& startDate() const { return startDate_; }
    std::optional<DateTime> endDate() const { return endDateOn() ? endDate_ : std::nullopt; }
    const QList<EmPMSectionModel>& sections() const { return sections_; }
    const PmRecurrenceState& recurrence() const { return recurrence_; }
    PmRecurrenceCard* recurrenceEditor() const { return recurrenceCard_; }
    PmSectionBuilderCard* sectionsEditor() const { return sectionsCard_; }

private:
    QWidget* infoCard(QWidget* page);
    QWidget* recurrenceCard(QWidget* page);
    QWidget* datesCard(QWidget* page);
    QWidget* sectionsCard(QWidget* page);
    bool endDateOn() const;
    void showDates();
    QCoro::Task<> pickDate(bool start);

    Form form_{Validation::onAnyChange};
    QWidget* page_;
    PmRecurrenceState recurrence_;
    DateTime startDate_;
    std::optional<DateTime> endDate_;
    QList<EmPMSectionModel> sections_;
    QLineEdit* title_ = nullptr;
    QPlainTextEdit* summary_ = nullptr;
    QComboBox* priority_ = nullptr;
    QLineEdit* duration_ = nullptr;
    QCheckBox* hasEnd_ = nullptr;
    QPushButton* start_ = nullptr;
    QPushButton* end_ = nullptr;
    QWidget* endRow_ = nullptr;
    PmRecurrenceCard* recurrenceCard_ = nullptr;
    PmSectionBuilderCard* sectionsCard_ = nullptr;
    bool picking_ = false;
};

} // namespace qv
