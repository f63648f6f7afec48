/*
 * Turns an icon name into SVG shapes and has them drawn in the wanted size and colour. Both public
 * functions go the same way: pathsOf() picks the markup, strokedGlyph() makes the pixmap, and the
 * icon version wraps that pixmap. Nothing is stored between calls, so each one draws anew.
 */
#include "features/equipment_maintenance/widgets/em_form_glyphs.h"

#include "widgets/elements/tinted_svg.h"

namespace qv {

namespace {

// 24 × 24 outlines, stroked in black (the tint replaces the black).
const char* pathsOf(EmFormGlyph glyph) {
    // There is no default branch, which lets a compiler warn when a new enumerator has no shape
    // here. The returned pointers are to string literals, so they stay valid for the whole run.
    switch (glyph) {
    case EmFormGlyph::add:
        return R"(<path d="M12 5v14M5 12h14"/>)";
    case EmFormGlyph::edit:
        return R"(<path d="M4 20l1-5L16 4l4 4L9 19z"/><path d="M13.5 6.5l4 4"/>)";
    case EmFormGlyph::trash:
        return R"(<path d="M4 7h16M9 7V4h6v3M6 7l1 13h10l1-13M10 11v6M14 11v6"/>)";
    case EmFormGlyph::dragHandle:
        return R"(<path d="M5 9h14M5 15h14"/>)";
    case EmFormGlyph::save:
        return R"(<path d="M4 4h13l3 3v13H4z"/><path d="M8 4v5h8V4M8 20v-6h8v6"/>)";
    case EmFormGlyph::wrench:
        return R"(<path d="M14.5 4a5 5 0 0 0-4.6 6.9L3.5 17.3l3.2 3.2 6.4-6.4A5 5 0 0 0 20 9.5l-3 3-3.5-1-1-3.5 3-3z"/>)";
    case EmFormGlyph::bolt:
        return R"(<path d="M13 2L5 14h6l-1 8 8-12h-6z"/>)";
    case EmFormGlyph::gear:
        // The spokes end on the outer circle: the top one runs from y 2 to 5, and a radius of 7
        // around 12 also reaches 5.
        return R"(<circle cx="12" cy="12" r="3"/><path d="M12 2v3M12 19v3M2 12h3M19 12h3M4.9 4.9l2.1 2.1M17 17l2.1 2.1M4.9 19.1L7 17M17 7l2.1-2.1"/><circle cx="12" cy="12" r="7"/>)";
    case EmFormGlyph::image:
        return R"(<rect x="3" y="4" width="18" height="16" rx="2"/><circle cx="9" cy="9.5" r="1.5"/><path d="M3 17l5-5 4 4 3-3 6 6"/>)";
    case EmFormGlyph::label:
        return R"(<path d="M3 6h12l6 6-6 6H3z"/>)";
    case EmFormGlyph::notes:
        return R"(<path d="M4 6h16M4 10h16M4 14h10M4 18h7"/>)";
    case EmFormGlyph::business:
        return R"(<path d="M3 21V5h9v16M12 9h9v12M3 21h18M6 9h3M6 13h3M6 17h3M15 13h3M15 17h3"/>)";
    case EmFormGlyph::numbers:
        return R"(<path d="M9 3L7 21M17 3l-2 18M4 8h17M3 16h17"/>)";
    case EmFormGlyph::deviceHub:
        return R"(<circle cx="12" cy="9" r="3"/><path d="M12 12v4M9.5 10.5L5 17M14.5 10.5L19 17"/><circle cx="5" cy="19" r="2"/><circle cx="12" cy="18" r="2"/><circle cx="19" cy="19" r="2"/>)";
    case EmFormGlyph::place:
        return R"(<path d="M12 21s-7-7.2-7-12a7 7 0 0 1 14 0c0 4.8-7 12-7 12z"/><circle cx="12" cy="9" r="2.5"/>)";
    case EmFormGlyph::room:
        return R"(<path d="M4 21V3h11v18M15 6h5v15M2 21h20"/><circle cx="12" cy="12" r="0.8"/>)";
    }
    // Reached only by a value outside the enumeration; the empty text then stands for no shapes.
    return "";
}

} // namespace

QPixmap emFormGlyph(EmFormGlyph glyph, int logicalSize, const QColor& color, qreal devicePixelRatio) {
    return strokedGlyph(pathsOf(glyph), logicalSize, color, devicePixelRatio);
}

QIcon emFormGlyphIcon(EmFormGlyph glyph, int logicalSize, const QColor& color, qreal devicePixelRatio) {
    // The icon holds this single pixmap, so ask for the size and pixel ratio at which it will be
    // shown; QIcon does not enlarge a pixmap.
    return QIcon(emFormGlyph(glyph, logicalSize, color, devicePixelRatio));
}

} // namespace qv
