#pragma once

#include "features/equipment_maintenance/widgets/pm_recurrence_state.h"

#include <QFrame>
#include <QList>
#include <functional>

class QButtonGroup;
class QComboBox;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace qv {

// The card in which a schedule's recurrence rule is set: the kind chips "Once" … "Yearly" and the
// options of the chosen kind. It shows the value its screen gives it and reports every user action
// at once with the whole new value; the screen keeps it and hands it back with setState. The three
// number fields keep what was typed, a number that is no whole number above 0 reporting nothing; a
// new kind (its chip tapped again too) refills them from the fresh value.
class PmRecurrenceCard : public QFrame {
    Q_OBJECT
public:
    using OnChanged = std::function<void(const PmRecurrenceState&)>;
    static inline const QStringList kTypes = {"Once", "Daily", "Weekly", "Monthly", "Yearly"};
    static inline const QStringList kWeekdays = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};

    PmRecurrenceCard(PmRecurrenceState state, OnChanged onChanged, QWidget* parent = nullptr);

    const PmRecurrenceState& state() const { return state_; }
    // The screen's latest value; the fields are refilled only when the kind differs.
    void setState(const PmRecurrenceState& state);

private:
    void _update(const PmRecurrenceState& state);
    void chooseType(const QString& type);
    void refill();
    void refresh();
    QWidget* buildDaily();
    QWidget* buildWeekly();
    QWidget* buildMonthly();
    QWidget* buildYearly();

    PmRecurrenceState state_;
    OnChanged onChanged_;
    QList<QPushButton*> typeChips_;
    QLineEdit* _intervalCtrl;
    QLineEdit* _monthDayCtrl;
    QLineEdit* _yearDayCtrl;
    // The interval field moves into the row of the kind shown.
    QHBoxLayout* dailyIntervalRow_ = nullptr;
    QHBoxLayout* weeklyIntervalRow_ = nullptr;
    QHBoxLayout* monthlyIntervalRow_ = nullptr;
    QWidget* daily_;
    QWidget* weekly_;
    QWidget* monthly_;
    QWidget* yearly_;
    QButtonGroup* dailyChoice_ = nullptr;
    QList<QPushButton*> dayChips_;
    QComboBox* month_ = nullptr;
};

} // namespace qv
