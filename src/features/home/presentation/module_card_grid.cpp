/*
 * Lays module cards out by hand in equal cells, without a Qt layout. columnsFor() is shared by
 * heightForWidth() and placeCards(), so the height reported to the parent matches the rows
 * actually placed.
 */
#include "features/home/presentation/module_card_grid.h"

#include "features/home/presentation/ruk_menu_card_item.h"

#include <cmath>

namespace qv {

ModuleCardGrid::ModuleCardGrid(const QList<UserAppDrawerMenuModel>& entries, QWidget* parent)
    : ModuleCardGrid(entries, Metrics{}, parent) {}

ModuleCardGrid::ModuleCardGrid(const QList<UserAppDrawerMenuModel>& entries, Metrics metrics, QWidget* parent)
    : QWidget(parent)
    , metrics_(metrics) {
    setObjectName(QStringLiteral("moduleCardGrid"));
    for (const UserAppDrawerMenuModel& entry : entries) {
        cards_ << new RUKMenuCardItem(entry, this);
    }
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int ModuleCardGrid::columnsFor(int width) { return columnsFor(width, Metrics{}); }

int ModuleCardGrid::columnsFor(int width, const Metrics& m) {
    const double inset = width - 2 * m.inset;
    // At the default measures a width of 600 leaves 560, and 560 / 172 rounds up to 4 columns. The
    // lower bound of 1 covers widths within the insets and keeps later divisions from dividing by
    // zero.
    return std::max(1, int(std::ceil(inset / double(m.maxCellWidth + m.spacing))));
}

int ModuleCardGrid::heightForWidth(int width) const {
    const Metrics& m = metrics_;
    const int columns = columnsFor(width, m);
    // Rounds up to whole rows: 5 cards in 4 columns take 2 rows, so the height is 40 + 240 + 12 =
    // 292.
    const int rows = int((cards_.size() + columns - 1) / columns);
    return 2 * m.inset + rows * m.cellHeight + std::max(0, rows - 1) * m.spacing;
}

QSize ModuleCardGrid::sizeHint() const {
    return {600, heightForWidth(600)};
}

void ModuleCardGrid::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeCards();
}

void ModuleCardGrid::placeCards() {
    const Metrics& m = metrics_;
    const int columns = columnsFor(width(), m);
    const double inset = width() - 2 * m.inset;
    // For a width of 600 this gives (560 - 36) / 4 = 131; narrow widgets stop at 0.
    const double cellWidth = std::max(0.0, (inset - (columns - 1) * m.spacing) / columns);
    for (qsizetype i = 0; i < cards_.size(); ++i) {
        const int row = int(i / columns);
        const int column = int(i % columns);
        const double x = m.inset + column * (cellWidth + m.spacing);
        const int y = m.inset + row * (m.cellHeight + m.spacing);
        const int bleed = RUKMenuCardItem::kBleed;
        cards_[i]->setGeometry(
            QRectF(x, y, cellWidth, m.cellHeight).toRect().adjusted(-bleed, -bleed, bleed, bleed));
    }
}

} // namespace qv
