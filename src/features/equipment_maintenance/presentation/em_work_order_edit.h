#pragma once

#include "core/time/date_time.h"
#include "features/equipment_maintenance/model/em_work_order_model.h"
#include "features/equipment_maintenance/presentation/em_work_order_form_page.h"
#include "features/home/pages/page_descriptor.h"

#include <optional>

class QCheckBox;
class QLineEdit;

namespace qv {

// The page on which a work order is worked on and closed, opened by the work-order view. It leads
// back to that view: by its back arrow with the record as it came, after a save with the saved copy
// (whose own way back is then a new work-order list). The cards stand in one column, or from 900 in
// two; the record given is never changed.
class EmWorkOrderEdit : public EmWorkOrderFormPage {
    Q_OBJECT
public:
    static inline const QString kInvalidNumber = QStringLiteral("Enter a valid number");
    static inline const QDate kFirstDate{2020, 1, 1};
    static inline const QDate kLastDate{2100, 1, 1};

    EmWorkOrderEdit(PageDescriptor returnPage, EMWorkOrderModel workOrder, QWidget* parent = nullptr);

    static PageDescriptor descriptor(PageDescriptor returnPage, EMWorkOrderModel workOrder);

    const EMWorkOrderModel& workOrder() const { return workOrder_; }
    QComboBox* requestTypeBox() const { return requestType_; }
    QComboBox* priorityBox() const { return priority_; }
    QComboBox* statusBox() const { return status_; }
    QLineEdit* requestedByEditor() const { return requestedBy_; }
    QLineEdit* estimatedCostEditor() const { return estimatedCost_; }
    QLineEdit* actualCostEditor() const { return actualCost_; }
    QLineEdit* downtimeEditor() const { return downtime_; }
    QPlainTextEdit* rootCauseEditor() const { return rootCause_; }
    QPlainTextEdit* correctiveActionEditor() const { return correctiveAction_; }
    QLineEdit* closedByEditor() const { return closedBy_; }
    QCheckBox* followupSwitch() const { return followup_; }
    QPushButton* scheduledStartField() const { return dates_[0].button; }
    QPushButton* actualStartField() const { return dates_[1].button; }
    QPushButton* actualEndField() const { return dates_[2].button; }
    // The copy a save sends now.
    EMWorkOrderModel record() const;

protected:
    void goBack() override;
    QCoro::Task<> save() override;

private:
    struct DateField {
        QPushButton* button = nullptr;
        std::optional<DateTime> value;
    };

    QWidget* _detailsCard();
    QWidget* _issueDetailCard();
    QWidget* _schedulingCard();
    QWidget* _resolutionCard();
    QWidget* blocksCard(const QString& title, EmGlyph icon, QList<EmPMSectionModel>& list);
    QWidget* _buildDateField(int index, const QString& label, EmGlyph icon, bool optional, QWidget* parent);
    QLineEdit* numberField(const QString& name, const QString& label, EmGlyph icon, const QString& text, bool whole,
                           QWidget* card);
    QCoro::Task<> pickDate(int index);
    void showDate(int index);

    PageDescriptor returnPage_;
    EMWorkOrderModel workOrder_;
    bool _isPreventive;
    QList<EmPMSectionModel> _sections;
    QList<EmPMSectionModel> _issueDetailSections;
    QList<EmPMSectionModel> _rootCauseSections;
    QList<EmPMSectionModel> _correctiveActionSections;
    DateField dates_[3];
    QComboBox* requestType_ = nullptr;
    QComboBox* priority_ = nullptr;
    QComboBox* status_ = nullptr;
    QLineEdit* requestedBy_ = nullptr;
    QLineEdit* estimatedCost_ = nullptr;
    QLineEdit* actualCost_ = nullptr;
    QLineEdit* downtime_ = nullptr;
    QPlainTextEdit* rootCause_ = nullptr;
    QPlainTextEdit* correctiveAction_ = nullptr;
    QLineEdit* closedBy_ = nullptr;
    QCheckBox* followup_ = nullptr;
    bool picking_ = false;
};

} // namespace qv
