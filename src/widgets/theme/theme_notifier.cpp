/*
 * Keeps the theme state and the stored preferences in step: load builds the first state from the
 * store, and each setter writes its value there before publishing the new state.
 */
#include "widgets/theme/theme_notifier.h"

#include "core/storage/preferences_store.h"
#include "widgets/theme/loaded_preferences.h"

namespace qv {

// The base is built before prefs_ is bound, so load is static and gets the store as an argument.
ThemeNotifier::ThemeNotifier(PreferencesStore& prefs)
    : Notifier<ThemeState>(load(prefs))
    , prefs_(prefs) {}

ThemeState ThemeNotifier::load(const PreferencesStore& prefs) {
    ThemeState state;
    state.palette = paletteFromKey(prefs.getText(kPaletteKey).value_or(QStringLiteral("navy")));
    state.isDark = prefs.getBool(kIsDarkKey).value_or(false);
    return state;
}

void ThemeNotifier::setPalette(AppColorPalette palette) {
    prefs_.setText(kPaletteKey, paletteInfo(palette).key);
    // Only the named field changes: a dark state stays dark under the new palette.
    setState(state().copyWith({.palette = palette}));
}

void ThemeNotifier::setDarkMode(bool isDark) {
    prefs_.setBool(kIsDarkKey, isDark);
    setState(state().copyWith({.isDark = isDark}));
}

const Provider<ThemeNotifier> themeProvider{
    "themeProvider", [](ProviderContainer&) { return std::make_shared<ThemeNotifier>(loadedPreferences()); },
    Lifetime::KeepAlive};

} // namespace qv
