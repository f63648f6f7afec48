#pragma once

#include "features/equipment_maintenance/model/em_work_order_model.h"
#include "features/equipment_maintenance/presentation/em_list_screen.h"
#include "features/equipment_maintenance/providers/work_order_main_list.h"
#include "features/home/pages/page_descriptor.h"

#include <QWidget>
#include <functional>

namespace qv {

// The side panel of the work-order list: the work order as its list row holds it, read-only, with a
// bar of "Close" and "Open Full Page" (the work order's own page), its number and status badge, its detail rows and, when it has any, its procedure
// blocks under "Maintenance Procedure".
class WorkOrderDetailPanel : public QWidget {
    Q_OBJECT
public:
    WorkOrderDetailPanel(const EMWorkOrderModel& workOrder, std::function<void()> close,
                         std::function<void()> openFull = {}, QWidget* parent = nullptr);

    const EMWorkOrderModel& workOrder() const { return workOrder_; }
    // The labels of the detail rows shown, with their values.
    QList<std::pair<QString, QString>> rows() const;
    bool showsProcedure() const { return procedure_ != nullptr; }

private:
    EMWorkOrderModel workOrder_;
    QWidget* procedure_ = nullptr;
};

// The maintenance module's work orders for those with the view right, 20 a page: a list (from 700
// wide beside the chosen work order's panel) or, from 700 wide, a table. The list view asks for the
// next page as its end comes near. A tap beside the panel selects the row as it is; elsewhere it
// opens the work order's page.
class EmWorkOrderMain : public EmRecordListScreen<EMWorkOrderModel, WorkOrderMainList> {
    Q_OBJECT
public:
    static inline const QString kViewModeKey = QStringLiteral("em_work_order_view_mode");
    static inline const QString kMenuCode = QStringLiteral("EQM_WORK_ORDER_MANAGE");

    explicit EmWorkOrderMain(QWidget* parent = nullptr);

    static PageDescriptor descriptor();
    static QList<EMWorkOrderModel> placeholderRecords();

    WorkOrderDetailPanel* detailPanel() const;

protected:
    void loadMore() override;
    void openCreate() override;
    void open(const EMWorkOrderModel& workOrder, bool inPanel) override;
    QWidget* makePanel(std::function<void()> close) override;
};

} // namespace qv
