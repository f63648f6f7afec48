/*
 * Marks bars with a dynamic property, so a widget of any class can be one, and finds them again by
 * walking the scope's descendants.
 */
#include "widgets/layout/foot_bar.h"

#include <QWidget>
#include <algorithm>

namespace qv {

namespace {
constexpr const char* kFootBar = "qvBottomBar";
} // namespace

void markFootBar(QWidget* bar) {
    bar->setProperty(kFootBar, true);
}

bool isFootBar(const QWidget* bar) {
    return bar->property(kFootBar).toBool();
}

QRect aboveFootBars(QRect area, QWidget* root, QWidget* scope, const QWidget* skip) {
    const QRect original = area;
    for (QWidget* bar : scope->findChildren<QWidget*>()) {
        if (!isFootBar(bar) || !bar->isVisible() || (skip && skip->isAncestorOf(bar))) {
            continue;
        }
        // Tests use the original area, so bars already counted don't change the outcome for later
        // ones. In an area 100 high from 0, a bar at 80 leaves the bottom at 79.
        const QRect barRect(bar->mapTo(root, QPoint(0, 0)), bar->size());
        // Only a bar in the lower half of the area stands at its foot.
        if (barRect.intersects(original) && barRect.top() > original.center().y()) {
            area.setBottom(std::min(area.bottom(), barRect.top() - 1));
        }
    }
    return area;
}

} // namespace qv
