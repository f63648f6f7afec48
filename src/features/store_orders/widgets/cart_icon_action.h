#pragma once

#include "core/state/async_value.h"
#include "core/state/watch.h"
#include "features/orders/model/ruk_order_model.h"
#include "features/store_orders/providers/ruk_order_session.h"

#include <QToolButton>
#include <functional>

class QLabel;

namespace qv {

// The white cart button of the order pages' bars, with a small red badge holding a count at its top
// right; the badge shows also for "0".
class CartIconAction : public QToolButton {
    Q_OBJECT
public:
    CartIconAction(QString count, std::function<void()> onPressed, int countSize = 11, QWidget* parent = nullptr);

    void setCount(const QString& count);
    QString count() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeBadge();

    QLabel* badge_;
};

// The number of cart lines as decimal text; "0" while the session holds no order or is in error.
QString cartLineCount(const AsyncValue<RukOrderModel>& session);

// The cart button of the order pages: its count follows the lines of the order session (and only
// them), and a press opens the new-order page. Users who may order for no one do not get it.
class SessionCartButton : public CartIconAction {
    Q_OBJECT
public:
    explicit SessionCartButton(int countSize = 11, QWidget* parent = nullptr);

private:
    void follow();

    Watch<RukOrderSession> session_;
    QList<RUKStoreProductModel> lines_;
};

} // namespace qv
