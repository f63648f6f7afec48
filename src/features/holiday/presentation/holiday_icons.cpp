/*
 * Draws the holiday icons from path data held in the code. A glyph picks its shapes, the shared
 * svg element wraps them, and tintedSvgData makes the pixmap at the asked size, color and pixel
 * ratio.
 */
#include "features/holiday/presentation/holiday_icons.h"

#include "widgets/elements/tinted_svg.h"

namespace qv {

namespace {

// Path data on a 24-unit grid, stroked 2 units wide with round ends.
const char* strokesOf(HolidayGlyph glyph) {
    switch (glyph) {
    case HolidayGlyph::addCircle:
        return R"(<circle cx="12" cy="12" r="9.5"/><path d="M12 7.5v9M7.5 12h9"/>)";
    case HolidayGlyph::calendar:
        return R"(<rect x="3" y="5" width="18" height="16" rx="2"/><path d="M3 10h18M8 3v4M16 3v4"/>)";
    case HolidayGlyph::editCalendar:
        return R"(<path d="M11 21H5a2 2 0 0 1-2-2V7a2 2 0 0 1 2-2h14a2 2 0 0 1 2 2v4M3 10h18M8 3v4M16 3v4M14 21v-2.5l5-5 2.5 2.5-5 5z"/>)";
    case HolidayGlyph::remove:
        return R"(<path d="M4 7h16M9 7V4h6v3M6 7l1 14h10l1-14M10 11v6M14 11v6"/>)";
    case HolidayGlyph::beach:
        return R"(<path d="M3 11a9 9 0 0 1 18 0zM12 11v9M12 20c-1.5 0-2.5-.8-2.5-2M4 21h16"/>)";
    case HolidayGlyph::label:
        return R"(<path d="M3 12V4h8l10 10-8 8z"/><circle cx="7.5" cy="8.5" r="1.5"/>)";
    case HolidayGlyph::notes:
        return R"(<path d="M4 6h16M4 11h16M4 16h10"/>)";
    case HolidayGlyph::save:
        return R"(<path d="M5 3h11l4 4v12a2 2 0 0 1-2 2H6a2 2 0 0 1-2-2V4zM8 3v5h7V3M8 21v-7h8v7"/>)";
    }
    // Reached only by a value that is no enumerator, since each enumerator returns above; the svg
    // element then has no shapes.
    return "";
}

} // namespace

QPixmap holidayPixmap(HolidayGlyph glyph, int logicalSize, const QColor& color, qreal devicePixelRatio) {
    // The root element sets the stroke once, so the glyphs list bare shapes that share the 24-unit
    // view box; without fill="none" closed shapes such as the calendar's frame would be filled in.
    const QByteArray svg =
        QByteArray(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24" fill="none" stroke="#000" )"
                   R"(stroke-width="2" stroke-linecap="round" stroke-linejoin="round">)") +
        strokesOf(glyph) + "</svg>";
    return tintedSvgData(svg, logicalSize, color, devicePixelRatio);
}

} // namespace qv
