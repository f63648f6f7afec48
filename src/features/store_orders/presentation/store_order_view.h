#pragma once

#include "core/state/watch.h"
#include "features/orders/model/r_u_k_order_enum.h"
#include "features/orders/model/ruk_order_model.h"
#include "features/orders/providers/ruk_order_view.h"
#include "features/orders/widgets/order_view_shell.h"

namespace qv {

// What an order line shows under its name: "12  × 0.5 kg per Case", or the unit without an option.
QString orderLinePackagingText(const RUKStoreProductModel& line);
// The unit beside the quantity, in lower case.
QString orderLineUnitWord(const RUKStoreProductModel& line);

// The read-only full page of the order the order view holds, pushed over the home shell for the
// order opened. It shows a spinner until the order view holds that very order.
class StoreOrderView : public OrderViewShell {
    Q_OBJECT
public:
    static inline const QString kRouteName = QStringLiteral("/storeOrderView");

    explicit StoreOrderView(const RukOrderModel& order, QWidget* parent = nullptr);

    enum class Shown { spinner, notFound, content };
    Shown shown() const;

private:
    void render();
    void buildContent(const RukOrderModel& order);

    qint64 orderId_;
    Watch<RukOrderView> view_;
    RukOrderModel shownOrder_;
    bool hasShownOrder_ = false;
};

} // namespace qv
