#pragma once

#include <QPoint>

class QMenu;
class QWidget;

namespace qv {

// Where a menu opened from `anchor` goes so that it stays within the anchor's window: below the
// anchor with their right edges lined up, above it when there is no room below, and pushed in
// from any edge it would cross. In global coordinates.
QPoint menuPositionInsideWindow(const QMenu& menu, const QWidget& anchor);

// Opens the menu there (without waiting for it).
void popupInsideWindow(QMenu& menu, const QWidget& anchor);

} // namespace qv
