#pragma once

#include <QSize>
#include <QString>

namespace qv {

// Layout classes by available width in logical pixels; the order is also their index.
enum class ScreenSize { mobile, tabletPortrait, tabletLandscape, desktop };

// Below 600 mobile, below 900 tablet portrait, below 1280 tablet landscape, else (also an unbounded
// or not-a-number width) desktop.
ScreenSize screenSizeOf(double maxWidth);
inline ScreenSize screenSizeOf(const QSize& constraints) {
    return screenSizeOf(constraints.width());
}
// "ScreenSize.tabletPortrait"
QString toString(ScreenSize size);

} // namespace qv
