/*
 * Placement is worked out in global coordinates from the menu's size hint, first as a preferred
 * corner and then clamped to the window.
 */
#include "widgets/elements/popup_placement.h"

#include <QMenu>
#include <QRect>
#include <QWidget>

namespace qv {

QPoint menuPositionInsideWindow(const QMenu& menu, const QWidget& anchor) {
    const QWidget* window = anchor.window();
    const QRect bounds(window->mapToGlobal(QPoint(0, 0)), window->size());
    const QRect at(anchor.mapToGlobal(QPoint(0, 0)), anchor.size());
    const QSize size = menu.sizeHint();
    // QRect::right() is the last pixel inside, hence the + 1: an anchor at 100, 50 wide, ends at
    // 150, so a menu 80 wide starts at 70.
    QPoint corner(at.right() + 1 - size.width(), at.bottom() + 1);
    if (corner.y() + size.height() > bounds.bottom() + 1 && at.top() - size.height() >= bounds.top()) {
        corner.setY(at.top() - size.height());
    }
    // std::clamp needs its upper bound no lower than its lower one; the std::max ensures that, and
    // a menu wider than the window starts at its left edge.
    corner.setX(std::clamp(corner.x(), bounds.left(), std::max(bounds.left(), bounds.right() + 1 - size.width())));
    corner.setY(std::clamp(corner.y(), bounds.top(), std::max(bounds.top(), bounds.bottom() + 1 - size.height())));
    return corner;
}

void popupInsideWindow(QMenu& menu, const QWidget& anchor) {
    menu.popup(menuPositionInsideWindow(menu, anchor));
}

} // namespace qv
