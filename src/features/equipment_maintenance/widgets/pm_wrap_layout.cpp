/*
 * Lays items out left to right at their size hints and starts a further line when the next one no
 * longer fits. One routine, arrange, answers the height question and does the actual placing, so
 * the two agree.
 */
#include "features/equipment_maintenance/widgets/pm_wrap_layout.h"

#include <QWidget>

namespace qv {

PmWrapLayout::PmWrapLayout(QWidget* parent, int spacing)
    : QLayout(parent)
    , gap_(spacing) {
    setContentsMargins(0, 0, 0, 0);
}

PmWrapLayout::~PmWrapLayout() {
    // takeAt gives null once the list is empty, which ends the loop.
    while (QLayoutItem* item = takeAt(0)) {
        delete item;
    }
}

void PmWrapLayout::addItem(QLayoutItem* item) {
    items_.append(item);
}

QLayoutItem* PmWrapLayout::takeAt(int index) {
    return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

QSize PmWrapLayout::sizeHint() const {
    QSize size;
    for (const QLayoutItem* item : items_) {
        const QSize hint = item->sizeHint();
        size = {size.width() + hint.width() + (size.width() > 0 ? gap_ : 0), qMax(size.height(), hint.height())};
    }
    return size;
}

QSize PmWrapLayout::minimumSize() const {
    QSize size;
    for (const QLayoutItem* item : items_) {
        size = size.expandedTo(item->minimumSize());
    }
    return size;
}

void PmWrapLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int PmWrapLayout::arrange(const QRect& rect, bool place) const {
    int x = rect.x();
    int y = rect.y();
    int lineHeight = 0;
    for (QLayoutItem* item : items_) {
        if (item->isEmpty()) {
            continue;
        }
        const QSize hint = item->sizeHint();
        // QRect::right() is x + width - 1, so the + 1 gives the true edge: at width 100 and gap 8,
        // two items of 46 fit exactly, as 54 + 46 = 100. An item at the start of a line stays
        // there, however wide it is.
        if (x > rect.x() && x + hint.width() > rect.right() + 1) {
            x = rect.x();
            y += lineHeight + gap_;
            lineHeight = 0;
        }
        if (place) {
            item->setGeometry(QRect(QPoint(x, y), QSize(qMin(hint.width(), rect.width()), hint.height())));
        }
        x += hint.width() + gap_;
        lineHeight = qMax(lineHeight, hint.height());
    }
    return y + lineHeight - rect.y();
}

} // namespace qv
