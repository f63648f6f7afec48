#pragma once

#include "features/store_orders/model/r_u_k_store_product_model.h"

#include <QWidget>

namespace qv {

// The card of one ordered line of the order the order view holds.
class WidgetOrderFulfillmentCart : public QWidget {
    Q_OBJECT
public:
    explicit WidgetOrderFulfillmentCart(RUKStoreProductModel productLine, QWidget* parent = nullptr);

private:
    RUKStoreProductModel productLine_;
};

} // namespace qv
