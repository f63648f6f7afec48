#pragma once

#include "features/equipment_maintenance/model/em_pm_schedule_model.h"
#include "features/equipment_maintenance/widgets/em_context_picker.h"
#include "features/equipment_maintenance/widgets/em_press_guard.h"

#include <QCoroTask>
#include <QWidget>

class QPushButton;
class QScrollArea;
class QToolButton;

namespace qv {

class EMBottomNavbar;
class EmTitledCard;
class PlainLabel;
class PmScheduleFormCards;

// The frame of the schedule add and edit pages: the app bar with its back arrow, one scrolling
// column of cards ("Schedule Context" with the asset fields, then the form's cards), the strip with
// its text and save button, and the module's bottom bar. A save runs once at a time.
class PmScheduleFormPage : public QWidget {
    Q_OBJECT
public:
    struct Texts {
        QString title;
        QString subtitle;
        QString contextNote; // at the right of the context card's title; may be empty
        QString strip;
        QString saveButton;
    };

    EmContextPicker* contextPicker() const { return picker_; }
    PmScheduleFormCards* cards() const { return cards_; }
    QToolButton* backButton() const { return back_; }
    QPushButton* saveButton() const { return save_; }
    QScrollArea* scrollArea() const { return scroll_; }
    bool isSaving() const { return saving_.isBusy(); }

protected:
    PmScheduleFormPage(const QString& objectName, const Texts& texts, EmContextPicker::Mode mode,
                       const EmAssetValues& context, const EmPMScheduleModel& seed, QWidget* parent);

    void showEvent(QShowEvent* event) override;

    EMBottomNavbar* navbar() const { return navbar_; }
    virtual void goBack() = 0;
    // The page's save, started by the button; runs only while no other runs.
    virtual QCoro::Task<> save() = 0;
    // Marks the save running; false when one already runs or its presses are still passing.
    bool beginSave() { return saving_.tryBegin(); }
    // The save succeeded: the next press may save again.
    void endSave() { saving_.succeeded(); }
    // The save failed; `then` (its message) runs once the presses queued meanwhile were dropped.
    void endSaveFailed(std::function<void()> then) { saving_.failed(std::move(then)); }
    // The record of the form over `base`, with the chosen context.
    EmPMScheduleModel recordOver(const EmPMScheduleModel& base) const;

private:
    EmContextPicker* picker_ = nullptr;
    PmScheduleFormCards* cards_ = nullptr;
    QToolButton* back_ = nullptr;
    QPushButton* save_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    EMBottomNavbar* navbar_ = nullptr;
    EmPressGuard saving_{this};
    bool shownOnce_ = false;
};

} // namespace qv
