/*
 * Builds the page around one tab state and a responsive builder; each of the four screen sizes
 * gets its own layout, made from that same state.
 */
#include "features/order_fulfillment/presentation/order_fulfillment.h"

#include "features/home/pages/page_kinds.h"
#include "features/order_fulfillment/presentation/of_tab_screen_state.h"
#include "features/order_fulfillment/presentation/order_fulfillment_responsive.h"
#include "widgets/layout/responsive_builder.h"

#include <QVBoxLayout>

namespace qv {

namespace {

// The lambda keeps the bare state pointer, so the state must outlive the builder; here both are
// children of the page.
ResponsiveBuilder::Builder homeTabFor(ScreenSize size, OFTabScreenState* state) {
    return [size, state](ResponsiveBuilder&, QSize) {
        return std::make_unique<OrderFulfillmentResponsive>(size, nullptr, state);
    };
}

} // namespace

OrderFulfillment::OrderFulfillment(QWidget* parent)
    : QWidget(parent)
    , state_(new OFTabScreenState(OFTab::home, this))
    , builder_(new ResponsiveBuilder({homeTabFor(ScreenSize::mobile, state_), homeTabFor(ScreenSize::tabletPortrait, state_),
                                      homeTabFor(ScreenSize::tabletLandscape, state_),
                                      homeTabFor(ScreenSize::desktop, state_)},
                                     this)) {
    setObjectName(QStringLiteral("orderFulfillment"));
    auto* column = new QVBoxLayout(this);
    // Zero margins give the builder the page's full width to choose a layout by.
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(builder_);
}

PageDescriptor OrderFulfillment::descriptor() {
    return PageDescriptor(PageKinds::OrderFulfillment);
}

} // namespace qv
