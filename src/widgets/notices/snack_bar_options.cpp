/*
 * Presets for the two standard notices; fields not set here keep the struct's defaults.
 */
#include "widgets/notices/snack_bar_options.h"

namespace qv {

SnackBarOptions SnackBarOptions::error(const QString& text) {
    SnackBarOptions s;
    s.text = text;
    s.icon = Icon::error;
    s.background = QColor(0xFFC62828);
    s.width = 500;
    s.radius = 20;
    s.durationMs = 3000;
    return s;
}

SnackBarOptions SnackBarOptions::success(const QString& text) {
    SnackBarOptions s;
    s.text = text;
    s.icon = Icon::success;
    s.background = QColor(0xFF2E7D32);
    // With no fixed width set, zero side margins let this bar span its area edge to edge.
    s.margin = QMargins(0, 0, 0, 100);
    s.radius = 20;
    s.durationMs = 3000;
    return s;
}

} // namespace qv
