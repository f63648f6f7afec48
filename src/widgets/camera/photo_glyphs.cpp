/*
 * Turns a glyph into a pixmap or icon of one colour. The glyph picks a few SVG elements,
 * photoGlyph wraps them in a complete SVG document and has it rendered in the wanted colour, and
 * photoGlyphIcon puts that pixmap in an icon.
 */
#include "widgets/camera/photo_glyphs.h"

#include "widgets/elements/tinted_svg.h"

namespace qv {

namespace {

// 24 × 24 outlines, stroked in black (the tint replaces the black).
const char* pathsOf(PhotoGlyph glyph) {
    switch (glyph) {
    case PhotoGlyph::arrowBack:
        // The shaft runs from (20,12) left to x = 5; the head goes from (11,6) to the tip at
        // (5,12) and back to (11,18).
        return R"(<path d="M20 12H5M11 6l-6 6 6 6"/>)";
    case PhotoGlyph::camera:
        return R"(<path d="M3 8h4l2-3h6l2 3h4v11H3z"/><circle cx="12" cy="13" r="3.5"/>)";
    case PhotoGlyph::addPhoto:
        return R"(<path d="M14 4H4v16h16v-9"/><path d="M4 17l5-5 4 4 2-2 5 5"/><path d="M19 2v7M15.5 5.5h7"/>)";
    case PhotoGlyph::photoLibrary:
        return R"(<rect x="7" y="3" width="14" height="14"/><path d="M3 7v14h14"/><path d="M7 14l4-4 3 3 2-2 5 5"/>)";
    case PhotoGlyph::rotateLeft:
        return R"(<path d="M7 8.5A7 7 0 1 1 5 13"/><path d="M3 4v5h5"/>)";
    case PhotoGlyph::rotateRight:
        return R"(<path d="M17 8.5A7 7 0 1 0 19 13"/><path d="M21 4v5h-5"/>)";
    case PhotoGlyph::crop:
        return R"(<path d="M6 2v16h16"/><path d="M2 6h16v16"/>)";
    case PhotoGlyph::pen:
        return R"(<path d="M4 20l1-5L16 4l4 4L9 19z"/><path d="M13.5 6.5l4 4"/>)";
    case PhotoGlyph::check:
        return R"(<path d="M4 12.5l5 5L20 6.5"/>)";
    }
    // Reached only by a value outside the enumerators; the document then has no shapes in it.
    return "";
}

} // namespace

QPixmap photoGlyph(PhotoGlyph glyph, int logicalSize, const QColor& color, qreal devicePixelRatio) {
    // The viewBox fixes the 24-unit grid the paths are drawn on, so the stroke scales with the
    // size: 2 wide at 24, 4 wide at 48.
    const QByteArray svg = QByteArrayLiteral(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24" )"
                                             R"(fill="none" stroke="black" stroke-width="2" )"
                                             R"(stroke-linecap="round" stroke-linejoin="round">)") +
                           pathsOf(glyph) + QByteArrayLiteral("</svg>");
    return tintedSvgData(svg, logicalSize, color, devicePixelRatio);
}

QIcon photoGlyphIcon(PhotoGlyph glyph, int logicalSize, const QColor& color, qreal devicePixelRatio) {
    // The icon holds this single pixmap, so another colour or pixel ratio needs a new icon.
    return QIcon(photoGlyph(glyph, logicalSize, color, devicePixelRatio));
}

} // namespace qv
