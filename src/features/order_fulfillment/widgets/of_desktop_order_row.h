#pragma once

#include "features/orders/model/ruk_order_model.h"

#include <QWidget>

namespace qv {

// One order on a wide fulfillment list: eight cells with the heading row's shares (reference, name,
// created, items, ship date, assignee, priority, status), tinted while the pointer is on it.
class OFDesktopOrderRow : public QWidget {
    Q_OBJECT
public:
    // The shares of the eight columns, for the heading row above the rows.
    static const QList<int>& columnFlex();

    OFDesktopOrderRow(const RukOrderModel& order, bool isHighlighted, QWidget* parent = nullptr);

    const RukOrderModel& order() const { return order_; }
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted);

protected:
    enum class SixthCell { assignee, assignedDate };
    OFDesktopOrderRow(const RukOrderModel& order, bool isHighlighted, SixthCell sixth, QWidget* parent);
    void paintEvent(QPaintEvent* event) override;

private:
    RukOrderModel order_;
    bool highlighted_;
};

// A row of My Tasks: as the order row, with the date the order was assigned in the sixth column.
class OFMyTaskDesktopRow : public OFDesktopOrderRow {
    Q_OBJECT
public:
    OFMyTaskDesktopRow(const RukOrderModel& order, bool isHighlighted, QWidget* parent = nullptr)
        : OFDesktopOrderRow(order, isHighlighted, SixthCell::assignedDate, parent) {}
};

} // namespace qv
