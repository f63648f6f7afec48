/*
 * Each function wraps its own shapes in a common SVG frame and has them tinted into a new icon.
 */
#include "widgets/filter/filter_icons.h"

#include "widgets/elements/tinted_svg.h"
#include "widgets/theme/current_theme.h"

namespace qv::filter_icons {

namespace {
QIcon icon(const char* strokes) {
    const QByteArray svg =
        QByteArray(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24" fill="none" stroke="#000" )"
                   R"(stroke-width="2" stroke-linecap="round" stroke-linejoin="round">)") +
        strokes + "</svg>";
    // 20 logical pixels at a ratio of 2 make a picture of 40 by 40. The colour is read at the
    // call, so an icon made before a theme change keeps the old colour until it is fetched again.
    return QIcon(tintedSvgData(svg, 20, CurrentTheme::instance().theme().colors.onSurfaceVariant, 2.0));
}
} // namespace

QIcon search() {
    return icon(R"(<circle cx="10.5" cy="10.5" r="6.5"/><path d="M15.5 15.5L21 21"/>)");
}
QIcon close() {
    return icon(R"(<path d="M6 6l12 12M18 6L6 18"/>)");
}
QIcon tune() {
    return icon(R"(<path d="M3 6h10M17 6h4M3 12h4M11 12h10M3 18h12M19 18h2"/><circle cx="15" cy="6" r="2"/>)"
                R"(<circle cx="9" cy="12" r="2"/><circle cx="17" cy="18" r="2"/>)");
}
QIcon filterOff() {
    return icon(R"(<path d="M4 5h16l-6 7.5V19l-4 1.5v-8z"/><path d="M3 3l18 18"/>)");
}

} // namespace qv::filter_icons
