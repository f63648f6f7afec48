#pragma once

#include "features/orders/model/ruk_order_model.h"

#include <QFrame>
#include <QString>
#include <functional>
#include <utility>

class QPushButton;

namespace qv {

// The rows of the panel's details card, in order; a row with an empty value is left out.
QList<std::pair<QString, QString>> orderDetailRows(const RukOrderModel& order);

// The order beside the list on wide windows: "Close" and "View Full" above its reference, status,
// customer, counts and details.
class OrderDetailPanel : public QFrame {
    Q_OBJECT
public:
    OrderDetailPanel(const RukOrderModel& order, std::function<void()> onClose, std::function<void()> onOpenFull,
                     QWidget* parent = nullptr);

    qint64 orderId() const { return orderId_; }
    QPushButton* closeButton() const { return close_; }
    QPushButton* openFullButton() const { return openFull_; }

private:
    qint64 orderId_;
    QPushButton* close_;
    QPushButton* openFull_;
};

} // namespace qv
