#pragma once

#include "features/home/menu/user_app_drawer_menu_model.h"

#include <QList>
#include <QWidget>

namespace qv {

class RUKMenuCardItem;

// The module cards in a grid inset by 20: cells 120 high, 12 apart, as many columns as the inset
// width holds at most 160 wide each, sharing the width equally. Module home pages use it too, some
// with measures of their own.
class ModuleCardGrid : public QWidget {
    Q_OBJECT
public:
    static constexpr int kInset = 20;
    static constexpr int kCellHeight = 120;
    static constexpr int kSpacing = 12;
    static constexpr int kMaxCellWidth = 160;

    struct Metrics {
        int inset = kInset;
        int cellHeight = kCellHeight;
        int spacing = kSpacing;
        int maxCellWidth = kMaxCellWidth;
    };

    explicit ModuleCardGrid(const QList<UserAppDrawerMenuModel>& entries, QWidget* parent = nullptr);
    ModuleCardGrid(const QList<UserAppDrawerMenuModel>& entries, Metrics metrics, QWidget* parent = nullptr);

    const QList<RUKMenuCardItem*>& cards() const { return cards_; }
    const Metrics& metrics() const { return metrics_; }
    static int columnsFor(int width);
    static int columnsFor(int width, const Metrics& metrics);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeCards();

    QList<RUKMenuCardItem*> cards_;
    Metrics metrics_;
};

} // namespace qv
