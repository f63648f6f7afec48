#pragma once

#include "core/state/watch.h"
#include "features/orders/model/r_u_k_order_enum.h"
#include "features/orders/model/ruk_order_model.h"
#include "features/store_orders/providers/ruk_order_view.h"

#include <QColor>
#include <QWidget>

class QScrollArea;
class QStackedWidget;
class QToolButton;

namespace qv {

class OrderViewSplit;

// What an order line shows under its name: "12  × 0.5 kg per Case", or the unit without an option.
QString orderLinePackagingText(const RUKStoreProductModel& line);
// The unit beside the quantity, in lower case.
QString orderLineUnitWord(const RUKStoreProductModel& line);

// The read-only full page of the order the order view holds, pushed over the home shell for the
// order opened. It shows a spinner until the order view holds that very order.
class StoreOrderView : public QWidget {
    Q_OBJECT
public:
    static inline const QString kRouteName = QStringLiteral("/storeOrderView");

    explicit StoreOrderView(const RukOrderModel& order, QWidget* parent = nullptr);

    enum class Shown { spinner, notFound, content };
    Shown shown() const;
    QString subtitle() const;
    QToolButton* closeButton() const { return close_; }
    // The details column (its width tells the layout) and whether it stands beside the items.
    QWidget* detailsColumn() const;
    bool isSideBySide() const;

private:
    void render();
    void buildContent(const RukOrderModel& order);

    qint64 orderId_;
    Watch<RukOrderView> view_;
    class AppBarSubPage* bar_ = nullptr;
    QToolButton* close_;
    QStackedWidget* stack_;
    QWidget* spinner_;
    QWidget* notFound_;
    QScrollArea* scroll_;
    QWidget* content_ = nullptr;
    OrderViewSplit* split_ = nullptr;
    RukOrderModel shownOrder_;
    bool hasShownOrder_ = false;
};

} // namespace qv
