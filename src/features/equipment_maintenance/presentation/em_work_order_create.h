#pragma once

#include "core/time/date_time.h"
#include "features/equipment_maintenance/model/em_pm_section_model.h"
#include "features/equipment_maintenance/presentation/em_work_order_form_page.h"

namespace qv {

// The form that opens a new work order, pushed over the home shell; it closes itself after a save
// and shows the work-order list. A preset part of the asset context (id not 0) is shown locked.
// Refused while no location is chosen or preset. A preventive work order is not opened here.
class EmWorkOrderCreate : public EmWorkOrderFormPage {
    Q_OBJECT
public:
    static inline const QString kRouteName = QStringLiteral("EmWorkOrderCreate");
    static inline const QString kNoCreateRight = QStringLiteral("You don't have permission to create work orders.");

    explicit EmWorkOrderCreate(EmAssetValues preset = {}, QWidget* parent = nullptr);

    // Pushes a new create page on the navigator above the widget.
    static void open(const QWidget* context, const EmAssetValues& preset);

    // "Corrective", "Predictive", "Emergency".
    static QStringList _requestTypes();

    const EmAssetValues& preset() const { return preset_; }
    QComboBox* requestTypeBox() const { return requestType_; }
    QComboBox* priorityBox() const { return priority_; }
    PmSectionBuilderCard* sectionsEditor() const { return sectionsCard_; }
    const DateTime& scheduledStart() const { return scheduledStart_; }

protected:
    void goBack() override;
    QCoro::Task<> save() override;

private:
    QWidget* _contextCard();
    QWidget* _detailsCard();
    QWidget* _detailInfoCard();
    // Pops the page; false when it is not the navigator's current page.
    bool close();

    EmAssetValues preset_;
    DateTime scheduledStart_;
    QString requestedBy_;
    QList<EmPMSectionModel> sections_;
    QComboBox* requestType_ = nullptr;
    QComboBox* priority_ = nullptr;
    PmSectionBuilderCard* sectionsCard_ = nullptr;
};

} // namespace qv
