#pragma once

#include "widgets/navigation/convex_tab_bar.h"

namespace qv {

// The two measures of the maintenance module's tab bar: compact below 700 wide, wide from 700.
struct EMNavStyle {
    static constexpr int kWideFrom = 700;

    static ConvexTabBarStyle compact();
    static ConvexTabBarStyle wide();
    static ConvexTabBarStyle forWidth(int width) { return width < kWideFrom ? compact() : wide(); }
};

} // namespace qv
