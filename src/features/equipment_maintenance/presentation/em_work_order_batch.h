#pragma once

#include "core/state/watch.h"
#include "core/time/date_time.h"
#include "features/equipment_maintenance/providers/pm_schedule_all_list.h"
#include "features/equipment_maintenance/utils/pm_week_plan.h"
#include "features/equipment_maintenance/widgets/em_press_guard.h"
#include "features/holiday/providers/holiday_list.h"
#include "widgets/lists/record_list_model.h"

#include <QCoroTask>
#include <QSet>
#include <QWidget>

class QLabel;
class QPushButton;
class QStackedWidget;

namespace qv {

class ListErrorView;
class RecycleListView;

// The weekly generator: for the week of the chosen date it lists every schedule that falls due and on
// which working days, and "Generate" saves one preventive work order per schedule and day, strictly
// one after the other, then reports how many were made and how many failed. An occurrence saved once
// is not sent again while the page lives: a further press sends only those that failed, the count
// says how many remain, and with none left "Generate" is off. Leaving the page lets the run finish
// without a report.
class EmWorkOrderBatch : public QWidget {
    Q_OBJECT
public:
    static inline const QDate kFirstDate{2020, 1, 1};
    static inline const QDate kLastDate{2100, 1, 1};

    explicit EmWorkOrderBatch(QWidget* parent = nullptr);

    const DateTime& selectedDate() const { return selected_; }
    // The run, or the presses queued while it ran still passing.
    bool isGenerating() const { return generating_ || presses_.isBusy(); }
    QPushButton* changeWeekButton() const { return changeWeek_; }
    QPushButton* generateButton() const { return generate_; }
    RecycleListView* planList() const { return list_; }
    QLabel* weekLabel() const { return week_; }
    QLabel* countLabel() const { return count_; }
    ListErrorView* failureView() const { return failure_; }
    // The body shown now: "loading", "failed" or "loaded".
    QString bodyState() const;

    // The plan for the selected date from the schedules and holidays given.
    QList<PmWeekPlan::Item> _preview(const QList<EmPMScheduleModel>& schedules,
                                     const QList<HolidayModel>& holidays) const;
    // The plan without the occurrences already saved from this page; schedules left with no day go.
    QList<PmWeekPlan::Item> remaining(const QList<PmWeekPlan::Item>& plan) const;

private:
    QWidget* buildHeader();
    QWidget* buildBottomBar();
    QWidget* buildEmptyView();
    void render();
    // The count of the occurrences left to save and the buttons that follow it and the run.
    void updateButtons();
    // The schedules as loaded; none while loading or after a failure.
    QList<EmPMScheduleModel> loadedSchedules() const;
    QCoro::Task<> _pickWeek();
    QCoro::Task<> _generate(QList<PmWeekPlan::Item> plan);

    // One due date of one schedule, whatever day it lands on and whichever week shows it.
    static QString occurrenceKey(const EmPMScheduleModel& schedule, const DateTime& due);

    DateTime selected_;
    bool generating_ = false;
    EmPressGuard presses_{this};
    // The occurrences saved from this page, by occurrenceKey.
    QSet<QString> saved_;
    QStackedWidget* body_ = nullptr;
    ListErrorView* failure_ = nullptr;
    QLabel* week_ = nullptr;
    QLabel* count_ = nullptr;
    QPushButton* changeWeek_ = nullptr;
    QPushButton* generate_ = nullptr;
    RecycleListView* list_ = nullptr;
    RecordListModel<PmWeekPlan::Item>* model_ = nullptr;
    Watch<PmScheduleAllList> schedules_;
    Watch<HolidayList> holidays_;
};

} // namespace qv
