#pragma once

#include "core/state/watch.h"
#include "features/equipment_maintenance/model/em_equipment_model.h"
#include "features/equipment_maintenance/model/em_pm_schedule_model.h"
#include "features/equipment_maintenance/model/em_work_order_model.h"
#include "features/equipment_maintenance/navigation/em_page_makers.h"
#include "features/equipment_maintenance/widgets/em_press_guard.h"
#include "features/home/pages/page_descriptor.h"
#include "widgets/lists/record_list_model.h"

#include <QColor>
#include <QCoroTask>
#include <QFrame>
#include <QStackedWidget>
#include <functional>

class QPushButton;
class QTabBar;

namespace qv {

class ElidedLabel;
class PmScheduleByEquipment;
class RecycleListView;
class WorkOrderByEquipment;

// One "label: value" line of a details card.
struct EmDetailLine {
    QString label;
    QString value;
    friend bool operator==(const EmDetailLine&, const EmDetailLine&) = default;
};

// A decimal as the edit form shows it: the shortest plain text that reads back the same, whole ones
// with ".0" ("7.5", "12.0", "100000000000000000000.0"), never with an exponent.
QString emSpecNumber(double value);
// The lines a card shows: a line whose value is empty (or whose number is not above 0) is left out.
QList<EmDetailLine> emEquipmentDetailLines(const EmEquipmentModel& equipment);
QList<EmDetailLine> emElectricalLines(const EmElectricalSpecsModel& row);
QList<EmDetailLine> emMechanicalLines(const EmMechanicalSpecsModel& row);

// What a tab row shows.
struct EmTabEntry {
    QString title;
    QString subtitle;
    QColor color;
    friend bool operator==(const EmTabEntry&, const EmTabEntry&) = default;
};

// A bordered tab row: a coloured bar, title over subtitle (each cut with an ellipsis), a chevron.
class EmDetailTabRow : public QFrame {
    Q_OBJECT
public:
    static constexpr int kHeight = 54;

    explicit EmDetailTabRow(QWidget* parent = nullptr);
    void bind(const EmTabEntry& entry);

    const EmTabEntry& entry() const { return entry_; }
    QString titleText() const;
    QString subtitleText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ElidedLabel* title_;
    ElidedLabel* subtitle_;
    EmTabEntry entry_;
};

// A tab's area: a spinner while loading, a message, an empty view, or its rows on the recycling
// list (a tab may list many thousands).
class EmTabList : public QStackedWidget {
    Q_OBJECT
public:
    EmTabList(QWidget* emptyView, QWidget* footer = nullptr, QWidget* parent = nullptr);
    ~EmTabList() override;

    void showLoading();
    // The failure, and "Try again" calling `retry`.
    void showError(const QString& message, std::function<void()> retry);
    void showEmpty();
    void showEntries(QList<EmTabEntry> entries);

    bool isLoadingShown() const;
    // The message or empty text shown, "" with rows or the spinner.
    QString messageText() const;
    bool isEmptyShown() const;
    RecycleListView* listView() const { return list_; }
    QList<EmDetailTabRow*> rows() const;

signals:
    void activated(int row);

private:
    QWidget* spinner_;
    QWidget* failure_;
    class PlainLabel* message_;
    QPushButton* retry_;
    std::function<void()> retryAction_;
    QWidget* empty_;
    QWidget* listPage_;
    RecordListModel<EmTabEntry>* model_;
    RecycleListView* list_;
};

// The work orders of one equipment (workOrderByEquipmentProvider); a tap opens the work order.
class EmWorkOrdersTab : public EmTabList {
    Q_OBJECT
public:
    EmWorkOrdersTab(qint64 equipmentId, PageDescriptor returnPage, QWidget* parent = nullptr);
    // Shows the rows as the provider's data would.
    void showWorkOrders(QList<EMWorkOrderModel> workOrders);

private:
    void render();
    qint64 equipmentId_;
    PageDescriptor returnPage_;
    QList<EMWorkOrderModel> workOrders_;
    Watch<WorkOrderByEquipment> watch_;
};

// The schedules of one equipment (pmScheduleByEquipmentProvider), with "Create PM Schedule".
class EmScheduleTab : public EmTabList {
    Q_OBJECT
public:
    EmScheduleTab(EmAssetValues asset, PageDescriptor returnPage, QWidget* parent = nullptr);

private:
    void render();
    void openAdd();
    EmAssetValues asset_;
    PageDescriptor returnPage_;
    QList<EmPMScheduleModel> schedules_;
    Watch<PmScheduleByEquipment> watch_;
};

// One equipment for reading: the action bar (by the rights on "EQM_EM_EQUIPMENT_MANAGE"), its
// pictures, details, electrical and mechanical specs cards and the tabs of its work orders, schedules and
// parts. returnPage is handed on to the edit screen, to the pages opened from the tabs and taken after a
// delete; a null one stands for a new equipment list.
class EmEquipmentDetailPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTabAreaHeight = 200;
    static constexpr int kLabelWidth = 130;

    EmEquipmentDetailPanel(EmEquipmentModel equipment, PageDescriptor returnPage,
                           std::function<void()> onClose, bool inMasterDetail, QWidget* parent = nullptr);

    const EmEquipmentModel& equipment() const { return equipment_; }
    // The labels of the action bar's buttons in order; empty without the bar.
    QStringList actionLabels() const;
    QPushButton* actionButton(const QString& label) const;
    QTabBar* tabBar() const { return tabs_; }
    EmWorkOrdersTab* workOrdersTab() const { return workOrders_; }
    EmScheduleTab* scheduleTab() const { return schedules_; }
    // The lines of the details card and of each specs card, in order.
    QList<EmDetailLine> detailsCardLines() const;
    QList<QList<EmDetailLine>> electricalCardLines() const;
    QList<QList<EmDetailLine>> mechanicalCardLines() const;

private:
    QWidget* buildActionBar(bool inMasterDetail);
    QWidget* buildContent();
    void requestDelete();
    QCoro::Task<BaseResult> sendDelete();
    PageDescriptor returnOrList() const;

    EmEquipmentModel equipment_;
    PageDescriptor returnPage_;
    std::function<void()> onClose_;
    QList<QPushButton*> actions_;
    QTabBar* tabs_ = nullptr;
    EmWorkOrdersTab* workOrders_ = nullptr;
    EmScheduleTab* schedules_ = nullptr;
    QWidget* detailsCard_ = nullptr;
    QList<QWidget*> electricalCards_;
    QList<QWidget*> mechanicalCards_;
    EmPressGuard deleting_{this};
};

} // namespace qv
