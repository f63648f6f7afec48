#pragma once

#include "features/equipment_maintenance/widgets/em_press_guard.h"
#include "features/equipment_maintenance/model/em_work_order_model.h"
#include "features/equipment_maintenance/widgets/em_assign_work_order_button.h"
#include "features/home/pages/page_descriptor.h"

#include <QCoroTask>
#include <QHash>
#include <QPointer>
#include <QWidget>

class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace qv {

class EmWorkOrderCardFlow;

// The view's own status pill, fuller than the list badge: the text in bold in the status colour, on
// that colour at alpha 30 with a border of it at alpha 100.
class EmWorkOrderViewBadge : public QWidget {
    Q_OBJECT
public:
    EmWorkOrderViewBadge(QString status, QColor color, QWidget* parent = nullptr);

    QString text() const { return status_; }
    QColor color() const { return color_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString status_;
    QColor color_;
    QFont font_;
};

// One work order read-only: "Work Order Details", "Scheduling & Cost", "Resolution & Closure" (when
// there is something to show) and "Maintenance Procedure" (when it has blocks), in one column or,
// from 900, two. Edit and Delete for a user who may change this work order; the technicians are
// assigned in place. The page reads nothing; it shows what it was given.
class EmWorkOrderView : public QWidget {
    Q_OBJECT
public:
    // `returnPage` null: the back arrow and a delete show a new work-order list.
    EmWorkOrderView(PageDescriptor returnPage, EMWorkOrderModel workOrder, QWidget* parent = nullptr);

    static PageDescriptor descriptor(PageDescriptor returnPage, EMWorkOrderModel workOrder);

    // Lower-cased: "open" the error colour, "in progress" the primary, "closed" and "completed" green,
    // anything else the outline colour.
    static QColor _statusColor(const QString& status);
    // "yyyy-MM-dd", "—" for none.
    static QString _fmt(const std::optional<DateTime>& date);

    const EMWorkOrderModel& workOrder() const { return _model; }
    const PageDescriptor& returnPage() const { return returnPage_; }
    QToolButton* backButton() const { return back_; }
    QToolButton* editButton() const { return edit_; }
    QToolButton* deleteButton() const { return delete_; }
    EmWorkOrderCardFlow* cardFlow() const { return flow_; }
    // The value of the detail row of that label as shown; null when the page shows no such row.
    QString valueOf(const QString& label) const;
    bool hasRow(const QString& label) const { return values_.contains(label) && values_.value(label); }
    // The technician button, when the user may assign.
    EMAssignWorkOrderButton* assignButton() const { return assign_; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void build();
    QWidget* detailsCard();
    QWidget* schedulingCard();
    QWidget* resolutionCard();
    QWidget* procedureCard();
    QWidget* _detailRow(const QString& label, QWidget* value, QWidget* parent);
    QWidget* _detailText(const QString& label, const QString& text, QWidget* parent);
    void addBlocks(QVBoxLayout* layout, const QList<EmPMSectionModel>& blocks, int spacing, QWidget* parent);
    bool _canAssignAny() const;
    bool _canAssignSelf() const;
    void _doAssign(const QStringList& names);
    QCoro::Task<> assign(QStringList names);
    void _confirmDelete();
    QCoro::Task<BaseResult> deleteWorkOrder();
    PageDescriptor pageAfter() const;
    void fitCards();

    PageDescriptor returnPage_;
    EMWorkOrderModel _model;
    QToolButton* back_;
    QToolButton* edit_ = nullptr;
    QToolButton* delete_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    EmWorkOrderCardFlow* flow_ = nullptr;
    QPointer<EMAssignWorkOrderButton> assign_;
    QHash<QString, QPointer<QWidget>> values_;
    EmPressGuard busy_{this}; // the assignment's save and the delete
    bool shownOnce_ = false;
};

} // namespace qv
