#pragma once

#include "features/equipment_maintenance/model/em_work_order_model.h"
#include "widgets/lists/selection_fade.h"
#include "widgets/lists/table_row.h"

#include <QFrame>

class QLabel;

namespace qv {

class ElidedLabel;
class EmWorkOrderStatusBadge;

// The day a work order's date falls on here: a value with a zone is moved to local time first, so
// every screen shows the same day for it.
QDate emWorkOrderLocalDay(const DateTime& date);
// "Jan 7": the scheduled start of a row of the work-order list.
QString emWorkOrderRowDate(const EMWorkOrderModel& workOrder);
// "2026-01-07": the scheduled start in the table and the side panel.
QString emWorkOrderDay(const EMWorkOrderModel& workOrder);
// "High · Sam Lee": the priority name and the assigned-to text.
QString emWorkOrderPriorityAndAssignee(const EMWorkOrderModel& workOrder);

// A row of the work-order list: a stripe in the status colour, the number in bold (in the primary
// colour when selected), under it the status badge and the priority with the assignee, at the end
// the scheduled day and a chevron. The selected row is tinted; the change fades.
class EmWorkOrderListTile : public QFrame {
    Q_OBJECT
public:
    static constexpr int kHeight = 72;

    explicit EmWorkOrderListTile(QWidget* parent = nullptr);
    void bind(const EMWorkOrderModel& workOrder, bool selected);

    bool isSelected() const { return fade_.isSelected(); }
    QString numberText() const;
    QString detailText() const;
    QString dateText() const;
    EmWorkOrderStatusBadge* badge() const { return badge_; }
    QColor stripeColor() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ElidedLabel* number_;
    EmWorkOrderStatusBadge* badge_;
    ElidedLabel* detail_;
    QLabel* date_;
    QLabel* chevron_;
    SelectionFade fade_;
};

// The columns of the work-order table: "Work Order #", "Status", "Priority", "Assigned To", "Scheduled".
QList<TableColumn> emWorkOrderTableColumns();

class EmWorkOrderTableRow : public TableRow {
    Q_OBJECT
public:
    static constexpr int kHeight = 48;

    explicit EmWorkOrderTableRow(QWidget* parent = nullptr);
    void bind(const EMWorkOrderModel& workOrder);

    // The number, the status, the priority, the assignee and the day.
    QStringList texts() const;
    EmWorkOrderStatusBadge* badge() const { return badge_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ElidedLabel* number_;
    EmWorkOrderStatusBadge* badge_;
    ElidedLabel* priority_;
    ElidedLabel* assignee_;
    ElidedLabel* day_;
};

} // namespace qv
