#pragma once

#include "core/state/watch.h"
#include "features/store_orders/providers/ruk_order_session.h"

#include <QCoroTask>
#include <QFrame>

class QPushButton;

namespace qv {

// The strip above the order lists with the button that prepares the cart and opens the new-order
// page. Each screen's bar prepares the order its own way.
class CreateOrderBar : public QFrame {
    Q_OBJECT
public:
    static constexpr int kWaitMs = 500;

    struct Steps {
        bool preselectStore = false;     // a user without the customer right gets their only store
        bool inventoriesByType = false;  // "0" for customer orders, else "1" to "4"
        bool reloadStore = false;        // reloads the store's data for store-only users
        bool waitBeforeOpening = false;  // gives the store reload a moment
    };
    static Steps manageSteps();
    static Steps inProcessSteps(); // the in-process, completed and returns screens
    static Steps shippedSteps();
    static Steps cancellationsSteps();

    explicit CreateOrderBar(Steps steps, QWidget* parent = nullptr);

    QPushButton* button() const { return button_; }
    // Puts the widget at the strip's right end, so a page's own controls share the strip.
    void addTrailing(QWidget* widget);
    // "Create New Order" while the session holds no order, or an untouched one; else "Continue My Order".
    static QString labelFor(const AsyncValue<RukOrderModel>& session);

    // Whether the user may create under the manage page's menu code (the five screens besides manage).
    static bool mayCreateFromListScreens();
    // Whether the user may create customer orders (the manage screen).
    static bool mayCreateCustomerOrders();

private:
    void follow();
    QCoro::Task<> press();

    Steps steps_;
    Watch<RukOrderSession> session_;
    QPushButton* button_;
};

} // namespace qv
