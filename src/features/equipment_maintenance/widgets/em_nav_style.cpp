/*
 * Fills in the tab bar's measures for the two widths; each call returns a fresh style, and a field
 * not set here keeps its ConvexTabBarStyle default.
 */
#include "features/equipment_maintenance/widgets/em_nav_style.h"

namespace qv {

ConvexTabBarStyle EMNavStyle::compact() {
    ConvexTabBarStyle style;
    style.barHeight = 48;
    style.bulgeWidth = 48;
    style.tabRowRaise = 15;
    style.activeIconSize = 24;
    style.activeIconMargin = 3;
    style.iconSize = 18;
    style.labelColor = Qt::white;
    style.labelSize = 10;
    return style;
}

ConvexTabBarStyle EMNavStyle::wide() {
    ConvexTabBarStyle style;
    style.barHeight = 50;
    style.bulgeWidth = 80;
    style.tabRowRaise = 25;
    style.activeIconSize = 40;
    style.activeIconMargin = 5;
    // Unlike compact(), this leaves iconSize and labelSize at their defaults.
    style.labelColor = Qt::white;
    return style;
}

} // namespace qv
