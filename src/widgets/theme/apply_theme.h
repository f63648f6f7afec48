#pragma once

#include "widgets/theme/app_theme.h"
#include "widgets/theme/theme_state.h"

#include <QPalette>
#include <QString>

class QApplication;

namespace qv {

// Makes the state's theme the one the running client shows: the palette, the application style
// sheet, the fonts, the wheel guard of drop-downs and the focus ring, then tells CurrentTheme's watchers. The root window calls it at start and on
// every change of themeProvider; nothing needs a restart.
void applyTheme(QApplication& app, const ThemeState& state);

// What applyTheme installs, for the theme given.
QPalette paletteFor(const AppTheme& theme);
QString styleSheetFor(const AppTheme& theme);

// The least height of a one-line input (line edit, drop-down) under that style sheet: its font's
// ascent and descent, rounded up, with the padding and border above and below. Set before the
// style sheet reaches the widget, it keeps a layout made early from cutting the text's descenders.
int inputFieldHeight(const AppTheme& theme);

} // namespace qv
