/*
 * Puts the week summary calendar at the top of a layout for one screen size and starts the tab
 * state when the widget is shown.
 */
#include "features/order_fulfillment/presentation/order_fulfillment_responsive.h"

#include "features/order_fulfillment/presentation/of_tab_screen_state.h"
#include "features/order_fulfillment/widgets/widget_week_summary_calendar.h"

#include <QVBoxLayout>

namespace qv {

OrderFulfillmentResponsive::OrderFulfillmentResponsive(ScreenSize screenSize, QWidget* parent)
    : QWidget(parent)
    , screenSize_(screenSize)
    , state_(new OFTabScreenState(OFTab::home, this))
    , calendar_(new WidgetWeekSummaryCalendar({}, screenSize, this)) {
    setObjectName(QStringLiteral("orderFulfillmentResponsive"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(calendar_);
    // The stretch takes the spare height, so the calendar keeps to the top.
    column->addStretch(1);
}

// Runs on each show, not just the first, so start() gets called again when the user returns.
void OrderFulfillmentResponsive::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    state_->start();
}

} // namespace qv
