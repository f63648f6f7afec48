#include "features/equipment_maintenance/widgets/em_glyphs.h"

#include "widgets/elements/tinted_svg.h"

namespace qv {

namespace {

// Shapes on a 24-unit grid.
const char* shapesOf(EmGlyph glyph) {
    switch (glyph) {
    case EmGlyph::grid:
        return R"(<rect x="4" y="4" width="6.5" height="6.5" rx="1"/><rect x="13.5" y="4" width="6.5" height="6.5" rx="1"/><rect x="4" y="13.5" width="6.5" height="6.5" rx="1"/><rect x="13.5" y="13.5" width="6.5" height="6.5" rx="1"/>)";
    case EmGlyph::list:
        return R"(<path d="M8 6h12M8 12h12M8 18h12M4 6h.5M4 12h.5M4 18h.5"/>)";
    case EmGlyph::table:
        return R"(<rect x="3" y="4" width="18" height="16" rx="2"/><path d="M3 9h18M3 14.5h18M9 9v11"/>)";
    case EmGlyph::add:
        return R"(<path d="M12 5v14M5 12h14"/>)";
    case EmGlyph::search:
        return R"(<circle cx="10.5" cy="10.5" r="6"/><path d="M15 15l5 5"/>)";
    case EmGlyph::clear:
    case EmGlyph::close:
        return R"(<path d="M6 6l12 12M18 6L6 18"/>)";
    case EmGlyph::construction:
        return R"(<path d="M3 20h18M5 20l4-13h6l4 13M7.5 12h9M6.3 16h11.4M10 4h4v3h-4z"/>)";
    case EmGlyph::touch:
        return R"(<path d="M9 11V5.5a1.8 1.8 0 0 1 3.6 0V11M12.6 10V9a1.8 1.8 0 0 1 3.6 0v2M16.2 11a1.8 1.8 0 0 1 3.6 0v4.5a6 6 0 0 1-6 6h-1.3a6 6 0 0 1-4.9-2.6L4.3 15a1.8 1.8 0 0 1 2.9-2.1L9 15"/>)";
    case EmGlyph::arrowBack:
        return R"(<path d="M20 12H4M10 6l-6 6 6 6"/>)";
    case EmGlyph::edit:
        return R"(<path d="M4 20h4L19 9l-4-4L4 16zM13.5 6.5l4 4"/>)";
    case EmGlyph::wrench:
        return R"(<path d="M14.5 4a5 5 0 0 0-4.6 6.9L3.5 17.3a2 2 0 0 0 2.8 2.8l6.4-6.4A5 5 0 0 0 19.6 9l-3 3-3-.6-.6-3 3-3a5 5 0 0 0-1.5-.4z"/>)";
    case EmGlyph::eventRepeat:
        return R"(<rect x="3" y="5" width="18" height="16" rx="2"/><path d="M3 10h18M8 3v4M16 3v4M9 16a3 3 0 1 0 1-2.2M9 12.5v1.8h1.8"/>)";
    case EmGlyph::trash:
        return R"(<path d="M4 7h16M9 7V4h6v3M6 7l1 13h10l1-13M10 11v6M14 11v6"/>)";
    case EmGlyph::addTask:
        return R"(<path d="M20 12a8 8 0 1 1-4-6.9M8.5 12l2.5 2.5 8-8M19 16v6M16 19h6"/>)";
    case EmGlyph::chevronRight:
        return R"(<path d="M9 5l7 7-7 7"/>)";
    case EmGlyph::calendar:
        return R"(<rect x="3" y="5" width="18" height="16" rx="2"/><path d="M3 10h18M8 3v4M16 3v4"/>)";
    case EmGlyph::dateRange:
        return R"(<rect x="3" y="5" width="18" height="16" rx="2"/><path d="M3 10h18M8 3v4M16 3v4M7 14h2M11 14h2M15 14h2"/>)";
    case EmGlyph::event:
        return R"(<rect x="3" y="5" width="18" height="16" rx="2"/><path d="M3 10h18M8 3v4M16 3v4"/><rect x="13" y="14" width="4" height="4"/>)";
    case EmGlyph::checklist:
        return R"(<path d="M3.5 6l1.5 1.5L8 4.5M3.5 12l1.5 1.5L8 10.5M3.5 18l1.5 1.5L8 16.5M11 6h10M11 12h10M11 18h10"/>)";
    }
    return "";
}

} // namespace

QPixmap emGlyphPixmap(EmGlyph glyph, int logicalSize, const QColor& color, qreal devicePixelRatio) {
    return strokedGlyph(shapesOf(glyph), logicalSize, color, devicePixelRatio);
}

QIcon emGlyphIcon(EmGlyph glyph, int logicalSize, const QColor& color) {
    QIcon icon;
    for (const qreal ratio : {1.0, 2.0}) {
        icon.addPixmap(emGlyphPixmap(glyph, logicalSize, color, ratio));
    }
    return icon;
}

} // namespace qv
