#pragma once

#include "widgets/layout/screen_size.h"

#include <QWidget>

namespace qv {

class OFTabScreenState;
class WidgetWeekSummaryCalendar;

// The home tab of the fulfillment module for one layout class: the week strip over the week's orders.
class OrderFulfillmentResponsive : public QWidget {
    Q_OBJECT
public:
    explicit OrderFulfillmentResponsive(ScreenSize screenSize, QWidget* parent = nullptr);

    ScreenSize screenSize() const { return screenSize_; }
    WidgetWeekSummaryCalendar* calendar() const { return calendar_; }
    OFTabScreenState& state() const { return *state_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    ScreenSize screenSize_;
    OFTabScreenState* state_;
    WidgetWeekSummaryCalendar* calendar_;
};

} // namespace qv
