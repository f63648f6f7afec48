#include "features/order_fulfillment/presentation/order_fulfillment.h"

#include "features/home/pages/page_kinds.h"
#include "features/order_fulfillment/presentation/order_fulfillment_responsive.h"
#include "widgets/layout/responsive_builder.h"

#include <QVBoxLayout>

namespace qv {

namespace {

ResponsiveBuilder::Builder homeTabFor(ScreenSize size) {
    return [size](ResponsiveBuilder&, QSize) { return std::make_unique<OrderFulfillmentResponsive>(size); };
}

} // namespace

OrderFulfillment::OrderFulfillment(QWidget* parent)
    : QWidget(parent)
    , builder_(new ResponsiveBuilder({homeTabFor(ScreenSize::mobile), homeTabFor(ScreenSize::tabletPortrait),
                                      homeTabFor(ScreenSize::tabletLandscape), homeTabFor(ScreenSize::desktop)},
                                     this)) {
    setObjectName(QStringLiteral("orderFulfillment"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(builder_);
}

PageDescriptor OrderFulfillment::descriptor() {
    return PageDescriptor(PageKinds::OrderFulfillment);
}

} // namespace qv
