#include "widgets/theme/current_theme.h"

#include "widgets/theme/app_theme_builder.h"

namespace qv {

CurrentTheme::CurrentTheme()
    : theme_(AppThemeBuilder::build(state_.palette, state_.isDark)) {}

CurrentTheme& CurrentTheme::instance() {
    static CurrentTheme theme;
    return theme;
}

void CurrentTheme::set(const ThemeState& state) {
    if (state == state_) {
        return;
    }
    state_ = state;
    theme_ = AppThemeBuilder::build(state.palette, state.isDark);
    emit changed();
}

const AppTheme& AppTheme::current() {
    return CurrentTheme::instance().theme();
}

} // namespace qv
