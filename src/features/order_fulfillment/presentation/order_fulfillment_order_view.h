#pragma once

#include "core/session/user_info_model.h"
#include "core/state/select.h"
#include "core/state/watch.h"
#include "features/orders/model/ruk_order_model.h"
#include "features/orders/providers/ruk_order_view.h"
#include "features/orders/widgets/order_view_shell.h"

#include <QCoroTask>
#include <QList>
#include <QWidget>
#include <optional>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace qv {

class WidgetOrderFulfillmentCart;

// The ordered lines of the order the order view holds, one card each; redrawn only when the lines
// change.
class OrderFulfillmentOrderViewProductList : public QWidget {
    Q_OBJECT
public:
    explicit OrderFulfillmentOrderViewProductList(QWidget* parent = nullptr);

    QString headingText() const;
    QList<WidgetOrderFulfillmentCart*> carts() const;

private:
    // What the lines show and read of the order: its lines, and who may build them in which status
    // (a reload after "Start Building Order" changes only the status, and the lines must offer
    // Build List then).
    struct Lines {
        QList<RUKStoreProductModel> products;
        QString assignedTo;
        qint64 orderStatus = 0;
        friend bool operator==(const Lines&, const Lines&) = default;
    };

    void render(const QList<RUKStoreProductModel>& lines);

    QLabel* heading_;
    QVBoxLayout* cards_;
    Select<Lines> lines_;
};

// The plant's full page of the order the order view holds, pushed over the home shell by the
// fulfillment lists. It follows every change of the held order; its assignee starts building the
// order here and completes it through the complete-order sheet.
class OrderFulfillmentOrderView : public OrderViewShell {
    Q_OBJECT
public:
    static inline const QString kRouteName = QStringLiteral("/orderFulfillmentOrderView");

    explicit OrderFulfillmentOrderView(RukOrderModel order, QWidget* parent = nullptr);

    // Whether the signed-in user is the order's assignee: assignedTo must read as a whole number of
    // at least 1 equal to the user's ID.
    static bool isMine(const RukOrderModel& order, const std::optional<UserInfoModel>& user);

    bool isShowingSpinner() const { return isLoading(); }
    QWidget* itemsCard() const { return items_; }

private:
    OrderFulfillmentOrderView(RukOrderModel order, QLabel* barChip, QWidget* parent);

    void buildContent();
    void render();
    void renderSummary(const RukOrderModel& order);
    void renderDetails(const RukOrderModel& order);
    void renderBottomBar(const RukOrderModel& order);
    void onAssigned();
    QCoro::Task<> startBuilding();
    QCoro::Task<> completeOrder();

    RukOrderModel order_;
    Watch<RukOrderView> view_;
    QLabel* barChip_;
    QWidget* summarySlot_ = nullptr;
    QWidget* items_ = nullptr;
    QLabel* assignee_ = nullptr;
    QWidget* shipmentRows_ = nullptr;
    QWidget* storeSlot_ = nullptr;
    QWidget* addressSlot_ = nullptr;
    QWidget* bottomBar_;
    QPushButton* closeBottom_;
    QPushButton* start_;
    QPushButton* complete_;
};

} // namespace qv
