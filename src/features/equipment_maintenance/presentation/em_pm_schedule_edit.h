#pragma once

#include "features/equipment_maintenance/presentation/pm_schedule_form_page.h"
#include "features/home/pages/page_descriptor.h"

namespace qv {

// The form that changes a schedule, a page of the home shell opened by the schedule view. It leads
// back to that view: after a save with the saved record, on leaving with the record as it came.
class EmPMScheduleEdit : public PmScheduleFormPage {
    Q_OBJECT
public:
    EmPMScheduleEdit(EmPMScheduleModel schedule, PageDescriptor returnPage, QWidget* parent = nullptr);

    // `returnPage`: where the view goes back to; handed on unchanged.
    static PageDescriptor descriptor(EmPMScheduleModel schedule, PageDescriptor returnPage);

    const EmPMScheduleModel& schedule() const { return schedule_; }

protected:
    void goBack() override;
    QCoro::Task<> save() override;

private:
    EmPMScheduleModel schedule_;
    PageDescriptor returnPage_;
};

} // namespace qv
