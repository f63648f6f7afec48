#pragma once

#include <QColor>
#include <QMargins>
#include <QString>
#include <optional>

namespace qv {

// What a floating snack bar shows and for how long.
struct SnackBarOptions {
    enum class Icon { none, error, success };
    QString text;
    Icon icon = Icon::none;
    // Unset: the theme's snack-bar look (its background, radius 10); the text is always the
    // theme's snack-bar text style.
    std::optional<QColor> background;
    // A fixed width centres the bar; without one it spans the window less the side margins.
    std::optional<int> width;
    QMargins margin = QMargins(15, 5, 15, 10);
    std::optional<int> radius;
    int durationMs = 4000;

    // The standard notices: red with an error icon, 500 wide; green with a check, 100 above the
    // bottom edge; both 3 seconds.
    static SnackBarOptions error(const QString& text);
    static SnackBarOptions success(const QString& text);
};

} // namespace qv
