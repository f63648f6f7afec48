#pragma once

#include "features/orders/model/ruk_order_model.h"

#include <QWidget>

namespace qv {

// One order on a narrow fulfillment list: its position in the whole result in a round badge, the
// reference over the customer, the age of the order, the priority and status chips and a chevron.
class OFMobileOrderRow : public QWidget {
    Q_OBJECT
public:
    OFMobileOrderRow(const RukOrderModel& order, int rowIndex, bool isHighlighted, QWidget* parent = nullptr);

    const RukOrderModel& order() const { return order_; }
    int rowIndex() const { return rowIndex_; }
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    RukOrderModel order_;
    int rowIndex_;
    bool highlighted_;
};

} // namespace qv
