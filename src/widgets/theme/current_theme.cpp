/*
 * Keeps the one theme in use and replaces it when the state changes.
 */
#include "widgets/theme/current_theme.h"

#include "widgets/theme/app_theme_builder.h"

namespace qv {

// Reads state_, so that member must stay declared before theme_.
CurrentTheme::CurrentTheme()
    : theme_(AppThemeBuilder::build(state_.palette, state_.isDark)) {}

CurrentTheme& CurrentTheme::instance() {
    static CurrentTheme theme;
    return theme;
}

void CurrentTheme::set(const ThemeState& state, const std::function<void()>& install) {
    // An equal state still gets installed, but nothing is rebuilt and changed() is not sent.
    if (state == state_) {
        if (install) {
            install();
        }
        return;
    }
    state_ = state;
    theme_ = AppThemeBuilder::build(state.palette, state.isDark);
    if (install) {
        install();
    }
    emit changed();
}

const AppTheme& AppTheme::current() {
    return CurrentTheme::instance().theme();
}

} // namespace qv
