#pragma once

#include "widgets/theme/app_color_palette.h"
#include "widgets/theme/app_theme.h"

namespace qv {

class AppThemeBuilder {
public:
    // The dark theme of the palette when isDark, else the light one.
    static AppTheme build(AppColorPalette palette, bool isDark);
    static AppColorScheme lightScheme(const QColor& primary, const QColor& accent);
    static AppColorScheme darkScheme(const QColor& primary, const QColor& accent);
};

} // namespace qv
