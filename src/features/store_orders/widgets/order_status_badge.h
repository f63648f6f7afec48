#pragma once

#include "features/orders/model/r_u_k_order_enum.h"

#include <QColor>
#include <QLabel>

namespace qv {

struct OrderStatusColors {
    QColor background;
    QColor text;
};

// The pill colours of each order status in the current theme.
OrderStatusColors orderStatusColors(RukOrderStatusType status);

// The order's status as a small coloured pill with its label in bold.
class OrderStatusBadge : public QLabel {
    Q_OBJECT
public:
    // The room around the label inside the pill. Kept here rather than in the contents margins: a
    // label is a frame, and a frame sets its contents margins afresh from its frame on every style
    // change, to nothing while it is not laid out yet.
    static constexpr int kPaddingH = 8;
    static constexpr int kPaddingV = 2;

    explicit OrderStatusBadge(QWidget* parent = nullptr);

    void setStatus(RukOrderStatusType status);
    RukOrderStatusType status() const { return status_; }
    OrderStatusColors colors() const { return orderStatusColors(status_); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    // Painted rather than styled: rebinding a list row must stay cheap.
    void paintEvent(QPaintEvent* event) override;

private:
    RukOrderStatusType status_ = RukOrderStatusType::draft;
};

} // namespace qv
