#pragma once

#include "features/equipment_maintenance/widgets/em_press_guard.h"
#include "features/equipment_maintenance/model/em_pm_schedule_model.h"
#include "features/home/pages/page_descriptor.h"

#include <QCoroTask>
#include <QWidget>

class QToolButton;

namespace qv {

class EmPMScheduleDetailBody;

// One schedule read-only, with the way back to the page it came from, and Edit and Delete for a
// user who may change this schedule (the right and either the approve right or ownership).
class EmPMScheduleView : public QWidget {
    Q_OBJECT
public:
        static inline const QString kMenuCode = QStringLiteral("EQM_PM_SCHEDULE_MANAGE");

    // `returnPage` null: the back arrow and a delete show a new schedule list.
    EmPMScheduleView(EmPMScheduleModel schedule, PageDescriptor returnPage, QWidget* parent = nullptr);

    static PageDescriptor descriptor(EmPMScheduleModel schedule, PageDescriptor returnPage);

    const EmPMScheduleModel& schedule() const { return schedule_; }
    const PageDescriptor& returnPage() const { return returnPage_; }
    EmPMScheduleDetailBody* body() const { return body_; }
    QToolButton* backButton() const { return back_; }
    QToolButton* editButton() const { return edit_; }
    QToolButton* deleteButton() const { return delete_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void goBack();
    void confirmDelete();
    QCoro::Task<BaseResult> deleteSchedule();
    PageDescriptor pageAfter() const;

    EmPMScheduleModel schedule_;
    PageDescriptor returnPage_;
    QToolButton* back_;
    QToolButton* edit_ = nullptr;
    QToolButton* delete_ = nullptr;
    EmPMScheduleDetailBody* body_ = nullptr;
    EmPressGuard deleting_{this};
    bool shownOnce_ = false;
};

} // namespace qv
