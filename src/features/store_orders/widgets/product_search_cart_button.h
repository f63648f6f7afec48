#pragma once

#include "core/state/watch.h"
#include "features/store_orders/providers/ruk_order_session.h"
#include "features/store_orders/widgets/cart_icon_action.h"

namespace qv {

// The cart button of product search and the product view: its badge counts the cart lines that can
// go out on the session's ship date ("0" without a session), and a press opens the new-order page.
class AvailableCartButton : public CartIconAction {
    Q_OBJECT
public:
    explicit AvailableCartButton(QWidget* parent = nullptr);

private:
    void follow();

    Watch<RukOrderSession> session_;
};

// The count the badge shows for the session's state.
QString availableCartCount(const AsyncValue<RukOrderModel>& session);

} // namespace qv
