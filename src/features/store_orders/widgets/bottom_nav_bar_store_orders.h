#pragma once

#include "core/state/notifier.h"
#include "core/state/watch.h"
#include "features/home/pages/page_descriptor.h"
#include "features/store_orders/providers/ruk_order_pending_list.h"
#include "features/store_orders/providers/ruk_order_shipped_list.h"
#include "widgets/navigation/convex_tab_bar.h"

#include <QWidget>
#include <functional>

namespace qv {

// The two measures of the store-order tab bar: below 700 wide the small one.
ConvexTabBarStyle styleBotNavBarSmall();
ConvexTabBarStyle styleBotNavBarWide();

// The store-order module's bottom tab bar: one tab for each of the first five store-order pages the
// user may view, the active one from selectedStoreOrderPage, count badges from the in-process and
// shipped lists (which it keeps alive). With three pages or fewer it takes no room at all.
class BottomNavBarStoreOrders : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWideFrom = 700;

    explicit BottomNavBarStoreOrders(std::function<void(int)> callback = {}, QWidget* parent = nullptr);

    ConvexTabBar* tabBar() const { return bar_; }
    bool isBarShown() const { return shown_; }

    // Opens page i of the store-order pages, as a tap on tab i does.
    void tap(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void rebuild();
    void renderBadges();
    void applyStyle();

    std::function<void(int)> callback_;
    QList<PageDescriptor> pages_;
    Watch<RukOrderPendingList> pending_;
    Watch<RukOrderShippedList> shipped_;
    Watch<Notifier<int>> selected_;
    ConvexTabBar* bar_;
    bool shown_ = false;
};

} // namespace qv
