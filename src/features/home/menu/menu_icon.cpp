/*
 * Turns a glyph into a pixmap by way of SVG text. The glyph selects its shape elements, these are
 * wrapped in a root element that carries the common stroke style, and the finished text goes to
 * the tinting helper with the size, colour and pixel ratio. The shapes themselves are written in
 * black; the wanted colour reaches only that helper.
 */
#include "features/home/menu/menu_icon.h"

#include "widgets/elements/tinted_svg.h"

namespace qv {

namespace {

// Path data on a 24-unit grid, stroked 2 units wide with round ends.
const char* strokesOf(MenuGlyph glyph) {
    // There is no default case, so a compiler can warn when a new glyph has no drawing. The
    // results are string literals, so the pointers stay valid for the whole run.
    switch (glyph) {
    case MenuGlyph::menu:
        // Each bar starts at x 4 and runs 16 units to x 20, leaving 4 units free on both sides;
        // the bars lie at y 6, 12 and 18.
        return R"(<path d="M4 6h16M4 12h16M4 18h16"/>)";
    case MenuGlyph::settings:
        return R"(<circle cx="12" cy="12" r="3"/><path d="M12 2.5v3M12 18.5v3M2.5 12h3M18.5 12h3M5.3 5.3l2.1 2.1M16.6 16.6l2.1 2.1M5.3 18.7l2.1-2.1M16.6 7.4l2.1-2.1"/><circle cx="12" cy="12" r="6.5"/>)";
    case MenuGlyph::home:
        return R"(<path d="M3 11l9-7.5 9 7.5M5.5 9v11h5v-6h3v6h5V9"/>)";
    case MenuGlyph::power:
        // The arc takes the long way round from (7, 5.8) to (17, 5.8), passing below, which leaves
        // the gap at the top for the upright stroke.
        return R"(<path d="M12 3v9M7 5.8a8 8 0 1 0 10 0"/>)";
    case MenuGlyph::person:
        return R"(<circle cx="12" cy="8" r="4"/><path d="M4 21c0-4.4 3.6-7 8-7s8 2.6 8 7"/>)";
    case MenuGlyph::people:
        // The fill on the front figure overrides the root's fill="none". The geometry equals that
        // of peopleOutlined, so a change to one shape belongs in both.
        return R"(<circle cx="9" cy="8" r="3.5" fill="#000"/><path d="M2 20c0-3.8 3.1-6 7-6s7 2.2 7 6z" fill="#000"/><circle cx="17" cy="9" r="2.8"/><path d="M17.5 14c2.8.3 4.5 2.2 4.5 5"/>)";
    case MenuGlyph::peopleOutlined:
        return R"(<circle cx="9" cy="8" r="3.5"/><path d="M2 20c0-3.8 3.1-6 7-6s7 2.2 7 6z"/><circle cx="17" cy="9" r="2.8"/><path d="M17.5 14c2.8.3 4.5 2.2 4.5 5"/>)";
    case MenuGlyph::wrench:
        return R"(<path d="M14.5 4a5 5 0 0 0-4.6 6.9L3.5 17.3a2 2 0 0 0 2.8 2.8l6.4-6.4A5 5 0 0 0 19.6 9l-3 3-3-.6-.6-3 3-3a5 5 0 0 0-1.5-.4z"/>)";
    case MenuGlyph::fireTruck:
        return R"(<path d="M2 17V9h11v8M13 11h4.5l3.5 3.5V17h-2M2 17h2M9 17h6M4 6l9-2"/><circle cx="6.5" cy="17.5" r="2"/><circle cx="17" cy="17.5" r="2"/>)";
    case MenuGlyph::shoppingBag:
        return R"(<path d="M5 7h14l-1 14H6z"/><path d="M9 10V6a3 3 0 0 1 6 0v4"/>)";
    case MenuGlyph::beachUmbrella:
        return R"(<path d="M3 11a9 9 0 0 1 18 0zM12 11v9M12 20c-1.5 0-2.5-.8-2.5-2M4 21h16"/>)";
    case MenuGlyph::mapPin:
        return R"(<path d="M12 21s-7-6.2-7-11.5a7 7 0 0 1 14 0C19 14.8 12 21 12 21z"/><circle cx="12" cy="9.5" r="2.5"/>)";
    case MenuGlyph::roomGear:
        // The half-unit stroke at (11, 12.5) shows as a dot, because the round ends are wider than
        // the line is long.
        return R"(<path d="M4 20V5h10v15M2 20h14M11 12.5v.5"/><circle cx="19" cy="8" r="2.2"/><path d="M19 4.3v1.5M19 10.2v1.5M15.3 8h1.5M21.2 8h1.5"/>)";
    case MenuGlyph::calendarRepeat:
        return R"(<rect x="3" y="5" width="18" height="16" rx="2"/><path d="M3 10h18M8 3v4M16 3v4M9 16a3 3 0 1 0 1-2.2M9 12.5v1.8h1.8"/>)";
    case MenuGlyph::listCheck:
        return R"(<path d="M3 6h11M3 12h11M3 18h6M13 17.5l2.5 2.5 5.5-5.5"/>)";
    case MenuGlyph::documentScanner:
        return R"(<path d="M3 7V3h4M17 3h4v4M21 17v4h-4M7 21H3v-4M8 8h8M8 12h8M8 16h5"/>)";
    case MenuGlyph::clockGear:
        return R"(<path d="M20 11.5A8.5 8.5 0 1 0 11.5 20M11.5 7v5l3 2"/><circle cx="18.5" cy="18.5" r="2"/><path d="M18.5 15v1M18.5 21v1M15 18.5h1M21 18.5h1"/>)";
    case MenuGlyph::chevronRight:
        return R"(<path d="M9 5l7 7-7 7"/>)";
    case MenuGlyph::chevronUp:
        return R"(<path d="M5 15l7-7 7 7"/>)";
    case MenuGlyph::arrowBack:
        return R"(<path d="M20 12H4M10 6l-6 6 6 6"/>)";
    case MenuGlyph::camera:
        return R"(<path d="M3 8h4l2-3h6l2 3h4v12H3z"/><circle cx="12" cy="13.5" r="4"/>)";
    case MenuGlyph::noEntry:
        return R"(<circle cx="12" cy="12" r="9.5"/><path d="M5.3 5.3l13.4 13.4"/>)";
    case MenuGlyph::lock:
        return R"(<rect x="5" y="11" width="14" height="10" rx="2"/><path d="M8 11V8a4 4 0 0 1 8 0v3"/>)";
    }
    return "";
}

// Stroke and fill set on the root are inherited by the shapes, so a glyph needs to give only its
// geometry. The first operand must be a QByteArray, since two plain character pointers cannot be
// added.
QByteArray svgOf(MenuGlyph glyph) {
    return QByteArray(
               R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24" fill="none" stroke="#000" )"
               R"(stroke-width="2" stroke-linecap="round" stroke-linejoin="round">)") +
           strokesOf(glyph) + "</svg>";
}

} // namespace

QPixmap glyphPixmap(MenuGlyph glyph, int logicalSize, const QColor& color, qreal devicePixelRatio) {
    return tintedSvgData(svgOf(glyph), logicalSize, color, devicePixelRatio);
}

} // namespace qv
