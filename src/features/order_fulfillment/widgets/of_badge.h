#pragma once

#include "features/orders/model/r_u_k_order_enum.h"

#include <QColor>
#include <QLabel>

namespace qv {

// A fully rounded pill with a short bold label, in the colour pair of an order status or priority.
class OFBadge : public QLabel {
    Q_OBJECT
public:
    struct Look {
        QString label;
        QColor background;
        QColor foreground;
    };

    const QColor& background() const { return look_.background; }
    const QColor& foreground() const { return look_.foreground; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    OFBadge(Look look, int paddingX, int paddingY, int pixelSize, QWidget* parent);
    void paintEvent(QPaintEvent* event) override;

private:
    Look look_;
    int paddingX_;
    int paddingY_;
};

// The status chip of an order row.
class OFStatusBadge : public OFBadge {
    Q_OBJECT
public:
    explicit OFStatusBadge(RukOrderStatusType status, QWidget* parent = nullptr);
    static Look lookOf(RukOrderStatusType status);
};

// The priority chip of an order row; smaller than the status chip.
class OFPriorityBadge : public OFBadge {
    Q_OBJECT
public:
    explicit OFPriorityBadge(RukOrderPriorityType priority, QWidget* parent = nullptr);
    static Look lookOf(RukOrderPriorityType priority);
};

} // namespace qv
