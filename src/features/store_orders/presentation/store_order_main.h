#pragma once

#include <QWidget>

namespace qv {

class BottomNavBarStoreOrders;
class ModuleCardGrid;
class SessionCartButton;

// The ordering module's home page: the cart button, the module's menu cards and the tab bar.
class StoreOrderMain : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCardMaxWidth = 160;
    static constexpr int kCardHeight = 140;
    static constexpr int kCardSpacing = 10;

    explicit StoreOrderMain(QWidget* parent = nullptr);

    ModuleCardGrid* cards() const { return grid_; }
    SessionCartButton* cartButton() const { return cart_; }
    BottomNavBarStoreOrders* bottomBar() const { return bar_; }

private:
    ModuleCardGrid* grid_;
    SessionCartButton* cart_;
    BottomNavBarStoreOrders* bar_;
};

} // namespace qv
