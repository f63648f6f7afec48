#pragma once

#include <QColor>
#include <QString>
#include <array>

namespace qv {

// The six colour palettes, in the order the appearance panel shows them.
enum class AppColorPalette { navy, forest, slate, crimson, classic, facebook };

struct AppPaletteInfo {
    QString key;   // as stored under "prefThemePalette"
    QString label; // shown to the user
    QColor primary;
    QColor accent;
    QString icon; // the symbol's name, drawn by the screen that shows it
};

// One entry per palette, in enum order.
const std::array<AppPaletteInfo, 6>& appPalettes();
const AppPaletteInfo& paletteInfo(AppColorPalette palette);
// The first palette whose key equals the text exactly; navy when none does.
AppColorPalette paletteFromKey(const QString& key);
// "AppColorPalette.navy"
QString toString(AppColorPalette palette);

} // namespace qv
