#pragma once

#include "features/order_fulfillment/presentation/of_list_screen.h"
#include "features/order_fulfillment/widgets/widget_week_summary_calendar.h"

namespace qv {

// The home tab of the fulfillment module for one layout class: the week strip over the orders of the
// week or the day picked in it.
class OrderFulfillmentResponsive : public OFListScreen {
    Q_OBJECT
public:
    // Without a state the screen keeps its own; the module page hands every layout the same one.
    explicit OrderFulfillmentResponsive(ScreenSize screenSize, QWidget* parent = nullptr,
                                        OFTabScreenState* sharedState = nullptr)
        : OFListScreen(OFTab::home, screenSize, parent, sharedState)
        , screenSize_(screenSize) {}

    ScreenSize screenSize() const { return screenSize_; }
    WidgetWeekSummaryCalendar* calendar() const { return findChild<WidgetWeekSummaryCalendar*>(); }

private:
    ScreenSize screenSize_;
};

} // namespace qv
