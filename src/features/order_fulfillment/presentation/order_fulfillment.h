#pragma once

#include "features/home/pages/page_descriptor.h"

#include <QWidget>

namespace qv {

class ResponsiveBuilder;

// The fulfillment module's page: the home tab, laid out for the width it gets.
class OrderFulfillment : public QWidget {
    Q_OBJECT
public:
    explicit OrderFulfillment(QWidget* parent = nullptr);
    static PageDescriptor descriptor();
    ResponsiveBuilder* builder() const { return builder_; }

private:
    ResponsiveBuilder* builder_;
};

} // namespace qv
