/*
 * Joins the generic order list page to a paged list provider and declares the module's pages.
 * OrderListScreen answers the base class's virtual calls from the watched list, and each change of
 * that list leads back to render(). To add a list page, derive from OrderListScreen with a list
 * type that offers list(), rowsRevision(), loadMore() and loadInitial().
 */
#pragma once

#include "core/state/provider_container.h"
#include "core/state/watch.h"
#include "features/store_orders/presentation/order_list_page.h"
#include "features/store_orders/providers/ruk_order_completed_list.h"
#include "features/store_orders/providers/ruk_order_manage_list.h"
#include "features/store_orders/providers/ruk_order_pending_list.h"
#include "features/store_orders/providers/ruk_order_shipped_list.h"

#include <QWidget>

namespace qv {

class BottomNavBarStoreOrders;
class CreateOrderBar;

// Five placeholder orders with the status; `dated` gives them today's ship and creation dates.
QList<RukOrderModel> skeletonOrders(qint64 status, bool dated = false);

// An order list page over one paged list provider.
template <typename List> class OrderListScreen : public OrderListPage {
public:
    // The first render() belongs here and not in the base constructor: only now does list_ exist
    // and listState() resolve to this class.
    OrderListScreen(const Provider<List>& provider, OrderListPageParts parts, QWidget* parent = nullptr)
        : OrderListPage(std::move(parts), parent)
        , list_(ProviderContainer::instance(), provider, this, [this] { render(); }) {
        render();
    }

protected:
    const PaginatedState<RukOrderModel>& listState() const override { return list_->list(); }
    const RowsRevision& rowsRevision() const override { return list_->rowsRevision(); }
    // Starts the load and returns at once; the result arrives later through the watch's callback.
    void loadMore(const QString& filter) override { spawn(list_->loadMore(filter)); }
    void reload() override { spawn(list_->loadInitial()); }

private:
    // Hides the private list_ of OrderListPage, which is the list view and not the data.
    Watch<List> list_;
};

// Has no Q_OBJECT, like the other three list pages, so Qt's meta-object reports OrderListPage for
// all of them; tell them apart by object name.
class StoreOrderManage : public OrderListScreen<RukOrderManageList> {
public:
    explicit StoreOrderManage(QWidget* parent = nullptr);
};

class StoreOrderPending : public OrderListScreen<RukOrderPendingList> {
public:
    explicit StoreOrderPending(QWidget* parent = nullptr);
};

class StoreOrderProcessed : public OrderListScreen<RukOrderCompletedList> {
public:
    explicit StoreOrderProcessed(QWidget* parent = nullptr);
};

class StoreOrderShipped : public OrderListScreen<RukOrderShippedList> {
public:
    explicit StoreOrderShipped(QWidget* parent = nullptr);
};

// The returns and cancellations pages: a heading over "No Items Found"; they load no orders.
class StoreOrderNoOrdersPage : public QWidget {
    Q_OBJECT
public:
    CreateOrderBar* createBar() const { return createBar_; }
    BottomNavBarStoreOrders* bottomBar() const { return bar_; }

protected:
    StoreOrderNoOrdersPage(const QString& subtitle, const QString& heading, bool cancellations,
                           QWidget* parent = nullptr);

private:
    // Null when the user may not create orders from the list screens, so callers of createBar()
    // must check it.
    CreateOrderBar* createBar_ = nullptr;
    BottomNavBarStoreOrders* bar_;
};

class StoreOrderReturns : public StoreOrderNoOrdersPage {
    Q_OBJECT
public:
    explicit StoreOrderReturns(QWidget* parent = nullptr);
};

class StoreOrderCancellations : public StoreOrderNoOrdersPage {
    Q_OBJECT
public:
    explicit StoreOrderCancellations(QWidget* parent = nullptr);
};

// Makes the shell show the module's pages for their page kinds.
void registerStoreOrderPages();

} // namespace qv
