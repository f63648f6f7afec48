#include "features/home/presentation/module_card_grid.h"

#include "features/home/presentation/ruk_menu_card_item.h"

#include <cmath>

namespace qv {

ModuleCardGrid::ModuleCardGrid(const QList<UserAppDrawerMenuModel>& entries, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("moduleCardGrid"));
    for (const UserAppDrawerMenuModel& entry : entries) {
        cards_ << new RUKMenuCardItem(entry, this);
    }
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int ModuleCardGrid::columnsFor(int width) {
    const double inset = width - 2 * kInset;
    return std::max(1, int(std::ceil(inset / double(kMaxCellWidth + kSpacing))));
}

int ModuleCardGrid::heightForWidth(int width) const {
    const int columns = columnsFor(width);
    const int rows = int((cards_.size() + columns - 1) / columns);
    return 2 * kInset + rows * kCellHeight + std::max(0, rows - 1) * kSpacing;
}

QSize ModuleCardGrid::sizeHint() const {
    return {600, heightForWidth(600)};
}

void ModuleCardGrid::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeCards();
}

void ModuleCardGrid::placeCards() {
    const int columns = columnsFor(width());
    const double inset = width() - 2 * kInset;
    const double cellWidth = std::max(0.0, (inset - (columns - 1) * kSpacing) / columns);
    for (qsizetype i = 0; i < cards_.size(); ++i) {
        const int row = int(i / columns);
        const int column = int(i % columns);
        const double x = kInset + column * (cellWidth + kSpacing);
        const int y = kInset + row * (kCellHeight + kSpacing);
        const int bleed = RUKMenuCardItem::kBleed;
        cards_[i]->setGeometry(QRectF(x, y, cellWidth, kCellHeight).toRect().adjusted(-bleed, -bleed, bleed, bleed));
    }
}

} // namespace qv
