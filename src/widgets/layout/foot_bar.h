#pragma once

#include <QRect>

class QWidget;

namespace qv {

// A bar at the foot of a page or form (a save strip, a bottom navigation bar, a form's save button):
// toasts keep above it, and a widget scrolled into view is never left under it.
void markFootBar(QWidget* bar);
bool isFootBar(const QWidget* bar);

// The shown foot bars at the bottom of `area` (a rectangle in `root`'s coordinates, among the
// descendants of `scope`): the area ends above the highest of them. Bars that lie inside `skip`
// are not counted (a scroll area's own content scrolls under nothing).
QRect aboveFootBars(QRect area, QWidget* root, QWidget* scope, const QWidget* skip = nullptr);

} // namespace qv
