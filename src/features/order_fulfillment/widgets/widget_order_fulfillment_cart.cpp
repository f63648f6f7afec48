#include "features/order_fulfillment/widgets/widget_order_fulfillment_cart.h"

#include "widgets/elements/plain_label.h"

#include <QVBoxLayout>

namespace qv {

WidgetOrderFulfillmentCart::WidgetOrderFulfillmentCart(RUKStoreProductModel productLine, QWidget* parent)
    : QWidget(parent)
    , productLine_(std::move(productLine)) {
    setObjectName(QStringLiteral("widgetOrderFulfillmentCart"));
    auto* column = new QVBoxLayout(this);
    column->addWidget(new PlainLabel(productLine_.name, this));
}

} // namespace qv
