#pragma once

#include "features/equipment_maintenance/model/em_work_order_model.h"
#include "features/equipment_maintenance/widgets/em_assign_work_order_button.h"
#include "features/equipment_maintenance/widgets/em_context_picker.h"
#include "features/equipment_maintenance/widgets/em_press_guard.h"
#include "widgets/forms/form.h"

#include <QCoroTask>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class QComboBox;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace qv {

class EMBottomNavbar;
class EmWorkOrderCardFlow;
class LabeledField;
class PmSectionBuilderCard;

// The frame of the work-order create and edit pages: the app bar with its back arrow, the scrolling
// cards (in one column, or from 900 in two where the page allows it), the strip with its text and
// save button, and the module's bottom bar. It holds the asset fields, the form (every field checked
// once any has changed, the asset fields with it) and the technician slot; a save runs once at a time.
class EmWorkOrderFormPage : public QWidget {
    Q_OBJECT
public:
    struct Texts {
        QString subtitle;
        QString strip;
        QString saveButton;
    };

    EmContextPicker* contextPicker() const { return picker_; }
    EmWorkOrderCardFlow* cardFlow() const { return flow_; }
    QToolButton* backButton() const { return back_; }
    QPushButton* saveButton() const { return save_; }
    QScrollArea* scrollArea() const { return scroll_; }
    QPlainTextEdit* issueEditor() const { return issue_; }
    // The technician button, while the user may assign; null otherwise.
    EMAssignWorkOrderButton* assignButton() const { return assign_; }
    const QStringList& assignedNames() const { return assignedNames_; }
    bool isSaving() const { return saving_.isBusy(); }

protected:
    EmWorkOrderFormPage(const QString& objectName, const Texts& texts, EmContextPicker::Mode mode,
                        const EmAssetValues& context, bool twoColumns, QWidget* parent);

    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    EMBottomNavbar* navbar() const { return navbar_; }
    virtual void goBack() = 0;
    virtual QCoro::Task<> save() = 0;

    // "Issue Description", 4 lines, refused when blank.
    LabeledField* issueField(QWidget* parent, const QString& text);
    // A drop-down of texts in a labelled field of the form.
    LabeledField* choiceField(const QString& name, const QString& label, EmGlyph icon, const QStringList& entries,
                              const QString& current, QWidget* parent, QComboBox** box);
    // The slot of the technician control, filled by showTechnicians.
    QWidget* technicianSlot(QWidget* parent);
    // The button for a user who may assign (anyone, or themselves on this status); else, with
    // `readOnly`, the names in a read-only field, or nothing.
    void showTechnicians(const QString& status, bool readOnly);
    void setAssignedNames(QStringList names) { assignedNames_ = std::move(names); }
    // What both pages write: the chosen context, the request type and priority with their ids, the
    // trimmed issue text and the assigned names.
    EMWorkOrderModel::Changes formChanges(const QString& requestType, const QString& priority) const;

    // Marks the save running; false when one already runs or its presses are still passing.
    bool beginSave() { return saving_.tryBegin(); }
    // The save succeeded: the next press may save again.
    void endSave() { saving_.succeeded(); }
    // The save failed; `then` (its message) runs once the presses queued meanwhile were dropped.
    void endSaveFailed(std::function<void()> then) { saving_.failed(std::move(then)); }
    Form& form() { return form_; }

private:
    void fitCards();

    Form form_{Validation::onAnyChange};
    EmContextPicker* picker_ = nullptr;
    EmWorkOrderCardFlow* flow_ = nullptr;
    QToolButton* back_ = nullptr;
    QPushButton* save_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    EMBottomNavbar* navbar_ = nullptr;
    QPlainTextEdit* issue_ = nullptr;
    QWidget* technicianSlot_ = nullptr;
    QPointer<QWidget> technicianWidget_;
    QPointer<EMAssignWorkOrderButton> assign_;
    QString technicianKey_;
    QStringList assignedNames_;
    bool twoColumns_;
    EmPressGuard saving_{this};
    bool shownOnce_ = false;
};

} // namespace qv
