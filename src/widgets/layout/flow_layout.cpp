/*
 * Wraps items into lines and derives the layout's sizes from the same pass. Both measuring
 * (heightForWidth) and placing (setGeometry) go through arrange, so the height reported for a
 * width matches the lines later drawn at it. Items that report themselves empty, such as hidden
 * widgets, take neither room nor gap.
 */
#include "widgets/layout/flow_layout.h"

#include <QWidget>

namespace qv {

FlowLayout::FlowLayout(QWidget* parent, int spacing)
    : QLayout(parent)
    , gap_(spacing) {
    setContentsMargins(0, 0, 0, 0);
}

FlowLayout::~FlowLayout() {
    // takeAt returns null once the list is empty, which ends the loop. Deleting a widget's item
    // leaves the widget itself to its parent.
    while (QLayoutItem* item = takeAt(0)) {
        delete item;
    }
}

void FlowLayout::addItem(QLayoutItem* item) {
    items_.append(item);
}

QLayoutItem* FlowLayout::takeAt(int index) {
    return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

int FlowLayout::widestItem() const {
    int widest = 0;
    for (const QLayoutItem* item : items_) {
        if (!item->isEmpty()) {
            widest = qMax(widest, item->sizeHint().width());
        }
    }
    return widest;
}

// With a cap set, width and height come from different widths: a widest item of 300 under a cap of
// 200 asks for 200 wide but the height at 300.
QSize FlowLayout::minimumSize() const {
    if (widestCap_ >= 0) {
        const int widest = widestItem();
        const int width = widestCap_ > 0 ? qMin(widest, widestCap_) : widest;
        return {width, heightForWidth(qMax(widest, widestCap_))};
    }
    QSize size;
    for (const QLayoutItem* item : items_) {
        size = size.expandedTo(item->minimumSize());
    }
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

QSize FlowLayout::sizeHint() const {
    if (preferredWidth_ > 0) {
        return {preferredWidth_, heightForWidth(preferredWidth_)};
    }
    // One line of everything: what it asks for when there is room.
    int width = 0;
    int height = 0;
    for (const QLayoutItem* item : items_) {
        if (item->isEmpty()) {
            continue;
        }
        // The gap goes only between items, so the first one adds none.
        width += (width > 0 ? gap_ : 0) + item->sizeHint().width();
        height = qMax(height, item->sizeHint().height());
    }
    const QMargins m = contentsMargins();
    return {width + m.left() + m.right(), height + m.top() + m.bottom()};
}

void FlowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

// Returns the full height, margins included, and moves items only when `apply` is set. With width
// 100, gap 8 and three items 40 wide, the second ends at 88 and the third would end at 136, so it
// starts a new line.
int FlowLayout::arrange(const QRect& rect, bool apply) const {
    const QRect area = rect.marginsRemoved(contentsMargins());
    int x = area.x();
    int y = area.y();
    int lineHeight = 0;
    for (QLayoutItem* item : items_) {
        if (item->isEmpty()) {
            continue;
        }
        // A single item wider than the line takes the whole line (and elides or wraps itself).
        const QSize hint(qMin(item->sizeHint().width(), qMax(0, area.width())), item->sizeHint().height());
        // The first item of a line never wraps, which avoids a blank line above it. QRect::right()
        // is one less than the true edge, hence the + 1.
        if (x > area.x() && x + hint.width() > area.right() + 1) {
            x = area.x();
            y += lineHeight + (lineGap_ < 0 ? gap_ : lineGap_);
            lineHeight = 0;
        }
        if (apply) {
            item->setGeometry(QRect(QPoint(x, y), hint));
        }
        x += hint.width() + gap_;
        lineHeight = qMax(lineHeight, hint.height());
    }
    const QMargins m = contentsMargins();
    return y + lineHeight - rect.y() + m.bottom();
}

FlowBox::FlowBox(const QList<QWidget*>& items, int spacing, QWidget* parent)
    : QWidget(parent)
    , flow_(new FlowLayout(this, spacing)) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    for (QWidget* item : items) {
        flow_->addWidget(item);
    }
}

} // namespace qv
