/*
 * Keeps the one shared style object, created on first use, and resets three of its fields at
 * start-up.
 */
#include "widgets/notices/loading_overlay_style.h"

namespace qv {

LoadingOverlayStyle& LoadingOverlayStyle::current() {
    static LoadingOverlayStyle style;
    return style;
}

void configEasyLoading() {
    LoadingOverlayStyle& s = LoadingOverlayStyle::current();
    s.boxColor = QColor(0, 0, 0, 230);
    s.foreground = Qt::white;
    s.userInteractions = false;
}

} // namespace qv
