#pragma once

#include "widgets/theme/app_theme.h"
#include "widgets/theme/theme_state.h"

#include <QObject>
#include <functional>

namespace qv {

// The theme the client shows now. Elements that draw with theme values in code connect to
// changed() and restyle; everything styled by the palette or the style sheet follows by itself.
class CurrentTheme : public QObject {
    Q_OBJECT
public:
    static CurrentTheme& instance();

    const AppTheme& theme() const { return theme_; }
    const ThemeState& state() const { return state_; }
    // Builds the theme of the state; when it differs from the one in use, runs `install` (what the
    // whole application takes from the theme) and then tells the watchers, so they see it in place.
    void set(const ThemeState& state, const std::function<void()>& install = {});

signals:
    void changed();

private:
    CurrentTheme();
    ThemeState state_;
    AppTheme theme_;
};

} // namespace qv
