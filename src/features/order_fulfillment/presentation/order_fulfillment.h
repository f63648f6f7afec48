#pragma once

#include "features/home/pages/page_descriptor.h"

#include <QWidget>

namespace qv {

class OFTabScreenState;
class ResponsiveBuilder;

// The fulfillment module's page: the home tab, laid out for the width it gets. The tab's state (search,
// filters, week) belongs to the page, so a layout switch keeps what the user did.
class OrderFulfillment : public QWidget {
    Q_OBJECT
public:
    explicit OrderFulfillment(QWidget* parent = nullptr);
    static PageDescriptor descriptor();
    ResponsiveBuilder* builder() const { return builder_; }
    OFTabScreenState* state() const { return state_; }

private:
    OFTabScreenState* state_ = nullptr; // before the builder: every layout is made from it
    ResponsiveBuilder* builder_ = nullptr;
};

} // namespace qv
