#pragma once

#include "widgets/theme/app_color_palette.h"

#include <optional>

namespace qv {

// The user's choice of look: which palette, light or dark.
struct ThemeState {
    AppColorPalette palette = AppColorPalette::navy;
    bool isDark = false;

    struct Changes {
        std::optional<AppColorPalette> palette;
        std::optional<bool> isDark;
    };
    ThemeState copyWith(const Changes& changes) const {
        return {changes.palette.value_or(palette), changes.isDark.value_or(isDark)};
    }

    friend bool operator==(const ThemeState&, const ThemeState&) = default;
};

} // namespace qv
