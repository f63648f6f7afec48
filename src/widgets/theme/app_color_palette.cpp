/*
 * Maps palette values to their keys, names and colours through one fixed table. The enum value is
 * the row index in both directions, so rows and enumerators must be reordered or added together.
 */
#include "widgets/theme/app_color_palette.h"

namespace qv {

const std::array<AppPaletteInfo, 6>& appPalettes() {
    static const std::array<AppPaletteInfo, 6> table{{
        {"navy", "Navy", QColor::fromRgba(0xFF1B2A3B), QColor::fromRgba(0xFFC0392B), "anchor"},
        {"forest", "Forest", QColor::fromRgba(0xFF1A3D2B), QColor::fromRgba(0xFFD4AC0D), "forest"},
        {"slate", "Slate", QColor::fromRgba(0xFF2D3436), QColor::fromRgba(0xFFE17055), "layers"},
        {"crimson", "Crimson", QColor::fromRgba(0xFF7B1223), QColor::fromRgba(0xFFF39C12),
         "local_fire_department"},
        {"classic", "Classic", QColor::fromRgba(0xFF4527A0), QColor::fromRgba(0xFF26A69A), "palette"},
        {"facebook", "Facebook", QColor::fromRgba(0xFF1464D8), QColor::fromRgba(0xFF42B72A),
         "thumb_up_outlined"},
    }};
    return table;
}

const AppPaletteInfo& paletteInfo(AppColorPalette palette) {
    // The index is not range-checked, so the value must be below 6.
    return appPalettes()[static_cast<size_t>(palette)];
}

AppColorPalette paletteFromKey(const QString& key) {
    const auto& table = appPalettes();
    for (size_t i = 0; i < table.size(); ++i) {
        if (table[i].key == key) {
            return static_cast<AppColorPalette>(i);
        }
    }
    // An unknown key falls back to navy. Matching is case-sensitive, so "Forest" gives navy too,
    // as does the prefixed form that toString() returns.
    return AppColorPalette::navy;
}

QString toString(AppColorPalette palette) {
    return QStringLiteral("AppColorPalette.") + paletteInfo(palette).key;
}

} // namespace qv
