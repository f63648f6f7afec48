#pragma once

#include "core/state/watch.h"
#include "features/orders/model/ruk_order_model.h"
#include "features/store_orders/model/r_u_k_order_enum.h"
#include "features/store_orders/providers/ruk_order_view.h"

#include <QColor>
#include <QWidget>

class QBoxLayout;
class QScrollArea;
class QStackedWidget;
class QToolButton;

namespace qv {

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
    static constexpr int kWideFrom = 768;
    static constexpr int kWiderFrom = 1024;
    static constexpr int kColumnWidth = 300;
    static constexpr int kWideColumnWidth = 360;

    explicit StoreOrderView(const RukOrderModel& order, QWidget* parent = nullptr);

    enum class Shown { spinner, notFound, content };
    Shown shown() const;
    QString subtitle() const;
    QToolButton* closeButton() const { return close_; }
    // The details column (its width tells the layout) and whether it stands beside the items.
    QWidget* detailsColumn() const { return details_; }
    bool isSideBySide() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void render();
    void applyLayout();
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
    QBoxLayout* split_ = nullptr;
    QWidget* details_ = nullptr;
    RukOrderModel shownOrder_;
    bool hasShownOrder_ = false;
};

} // namespace qv
