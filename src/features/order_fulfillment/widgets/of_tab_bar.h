#pragma once

#include "features/order_fulfillment/presentation/of_tab_screen_state.h"

#include <functional>

class QWidget;

namespace qv {

class ConvexTabBar;
struct ConvexTabBarStyle;

// The fulfillment module's bottom bar: the shared convex tab bar with "Home", "My Tasks" and "List"
// on the primary colour, the open tab raised in its bulge on a light disc. Narrower than 700 it
// takes the small measures. Tapping another tab asks for its page; the open one does nothing.
ConvexTabBar* makeOFTabBar(OFTab active, std::function<void(OFTab)> onTap, QWidget* parent = nullptr);
// The bar's measures for a bar of that width.
ConvexTabBarStyle ofTabBarStyle(int barWidth);

} // namespace qv
