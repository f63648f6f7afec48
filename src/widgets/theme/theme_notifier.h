#pragma once

#include "core/state/notifier.h"
#include "core/state/provider.h"
#include "widgets/theme/theme_state.h"

namespace qv {

class PreferencesStore;

// The user's palette and dark flag, kept in the preferences ("prefThemePalette", "prefThemeIsDark").
class ThemeNotifier : public Notifier<ThemeState> {
public:
    static constexpr const char* kPaletteKey = "prefThemePalette";
    static constexpr const char* kIsDarkKey = "prefThemeIsDark";

    // Starts with the stored choice: an unknown palette key gives navy, an absent flag light.
    explicit ThemeNotifier(PreferencesStore& prefs);

    // The state changes at once; a failed write is not reported (the old value returns next start).
    void setPalette(AppColorPalette palette);
    void setDarkMode(bool isDark);

    static ThemeState load(const PreferencesStore& prefs);

private:
    PreferencesStore& prefs_;
};

// Kept alive: the client's one theme state, read from the application's preferences.
extern const Provider<ThemeNotifier> themeProvider;

} // namespace qv
