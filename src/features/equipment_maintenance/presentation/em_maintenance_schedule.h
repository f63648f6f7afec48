#pragma once

#include "core/time/date_time.h"
#include "features/equipment_maintenance/model/em_work_order_model.h"
#include "features/equipment_maintenance/widgets/em_press_guard.h"
#include "widgets/forms/form.h"

#include <QCoroTask>
#include <QWidget>

class QAbstractButton;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace qv {

class EMBottomNavbar;
class LabeledField;

// The quick maintenance form: a work order from a number, an equipment id, an issue, an assignee, a
// start date, cost, downtime and a follow-up flag, saved as a new open corrective order; a success
// shows the equipment list. Checked only on save; a refusal keeps every value for another try.
class EMMaintenanceSchedule : public QWidget {
    Q_OBJECT
public:
    static inline const QDate kFirstDate{2000, 1, 1};
    static inline const QDate kLastDate{2101, 1, 1};
    static inline const QString kInvalidNumber = QStringLiteral("Enter a valid number");

    explicit EMMaintenanceSchedule(QWidget* parent = nullptr);

    // A whole number as typed (a sign allowed, blanks around ignored); anything else counts 0.
    static qint64 wholeNumber(const QString& text);

    QLineEdit* woNumberField() const { return woNumber_; }
    QLineEdit* equipmentIdField() const { return equipmentId_; }
    QPlainTextEdit* issueField() const { return issue_; }
    QLineEdit* assignedToField() const { return assignedTo_; }
    QLineEdit* costField() const { return cost_; }
    QLineEdit* downtimeField() const { return downtime_; }
    QAbstractButton* followUpSwitch() const { return followUp_; }
    QPushButton* startTile() const { return startTile_; }
    QPushButton* saveButton() const { return save_; }
    EMBottomNavbar* bottomBar() const { return navbar_; }
    const DateTime& scheduledStart() const { return scheduledStart_; }
    bool isSaving() const { return saving_.isBusy(); }

    // The work order the fields give now.
    EMWorkOrderModel workOrder() const;

private:
    QWidget* buildFields();
    LabeledField* addField(const QString& label, QWidget* editor);
    void showStart();
    QCoro::Task<> _selectDate();
    QCoro::Task<> _submitForm();

    Form form_{Validation::onSubmit};
    DateTime scheduledStart_;
    EmPressGuard saving_{this};
    QLineEdit* woNumber_ = nullptr;
    QLineEdit* equipmentId_ = nullptr;
    QPlainTextEdit* issue_ = nullptr;
    QLineEdit* assignedTo_ = nullptr;
    QLineEdit* cost_ = nullptr;
    QLineEdit* downtime_ = nullptr;
    QAbstractButton* followUp_ = nullptr;
    QPushButton* startTile_ = nullptr;
    QPushButton* save_ = nullptr;
    EMBottomNavbar* navbar_ = nullptr;
};

} // namespace qv
