#pragma once

#include "features/home/pages/page_descriptor.h"
#include "features/order_fulfillment/presentation/of_list_screen.h"

namespace qv {

// The My Tasks tab: the orders assigned to the signed-in user.
class OFMyTasksScreen : public OFListScreen {
    Q_OBJECT
public:
    static inline const QString kKind = QStringLiteral("OFMyTasksScreen");
    explicit OFMyTasksScreen(QWidget* parent = nullptr)
        : OFListScreen(OFTab::myTasks, ScreenSize::desktop, parent) {}
    static PageDescriptor descriptor();
};

// The List tab: every order.
class OFOrderListScreen : public OFListScreen {
    Q_OBJECT
public:
    static inline const QString kKind = QStringLiteral("OFOrderListScreen");
    explicit OFOrderListScreen(QWidget* parent = nullptr)
        : OFListScreen(OFTab::list, ScreenSize::desktop, parent) {}
    static PageDescriptor descriptor();
};

} // namespace qv
