/*
 * Maps a width to its layout class and a class to its text form. Each limit belongs to the class
 * above it: 899 is tabletPortrait, 900 is tabletLandscape.
 */
#include "widgets/layout/screen_size.h"

namespace qv {

ScreenSize screenSizeOf(double maxWidth) {
    // Written as "below" tests so that NaN falls through to desktop.
    if (maxWidth < 600) {
        return ScreenSize::mobile;
    }
    if (maxWidth < 900) {
        return ScreenSize::tabletPortrait;
    }
    if (maxWidth < 1280) {
        return ScreenSize::tabletLandscape;
    }
    return ScreenSize::desktop;
}

QString toString(ScreenSize size) {
    switch (size) {
    case ScreenSize::mobile:
        return QStringLiteral("ScreenSize.mobile");
    case ScreenSize::tabletPortrait:
        return QStringLiteral("ScreenSize.tabletPortrait");
    case ScreenSize::tabletLandscape:
        return QStringLiteral("ScreenSize.tabletLandscape");
    case ScreenSize::desktop:
        // Desktop leaves the switch, so the function returns on every path, even for a value
        // outside the enum.
        break;
    }
    return QStringLiteral("ScreenSize.desktop");
}

} // namespace qv
