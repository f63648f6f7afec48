/*
 * Draws the outline icons from SVG fragments and keeps each finished image for the next request.
 * pmIcon() builds a key from everything that shapes the result and looks it up in one hash shared
 * by its callers; on a miss shapesOf() supplies the fragment, strokedGlyph() draws it in the
 * colour, and the image is stored. Nothing locks the hash, so calls belong on one thread.
 */
#include "features/equipment_maintenance/widgets/pm_section_icons.h"

#include "widgets/elements/tinted_svg.h"

#include <QHash>

namespace qv {

namespace {

// Shapes on the 24-unit grid of the stroked glyphs.
const char* shapesOf(PmIcon icon) {
    // There is no default case, so a compiler that warns about unhandled enumerators can point at
    // a new icon without a shape. The fragments have no svg root and no colour of their own; size
    // and tint are passed to strokedGlyph() separately.
    switch (icon) {
    case PmIcon::Title:
        return R"(<path d="M5 5h14M12 5v14M9 19h6"/>)";
    case PmIcon::Notes:
        return R"(<path d="M4 6h16M4 10h16M4 14h10M4 18h7"/>)";
    case PmIcon::Checklist:
        return R"(<path d="M3 6l2 2 3-3M3 14l2 2 3-3M11 7h10M11 15h10"/>)";
    case PmIcon::Picture:
        return R"(<rect x="3" y="4" width="18" height="16" rx="2"/><circle cx="9" cy="10" r="2"/>)"
               R"(<path d="M21 17l-5-5-9 8"/>)";
    case PmIcon::Announcement:
        return R"(<path d="M4 4h16v12H8l-4 4z"/><path d="M12 7v4M12 13.5v.5"/>)";
    case PmIcon::Ruler:
        return R"(<rect x="2" y="8" width="20" height="8" rx="1"/><path d="M6 8v3M10 8v4M14 8v3M18 8v4"/>)";
    case PmIcon::NumberedList:
        return R"(<path d="M4 5h1v4M4 9h2M4 14h2l-2 3h2M10 7h10M10 16h10"/>)";
    case PmIcon::HorizontalRule:
        return R"(<path d="M3 12h18"/>)";
    case PmIcon::Block:
        return R"(<rect x="4" y="4" width="16" height="16" rx="2"/><path d="M4 12h16M12 4v16"/>)";
    case PmIcon::CheckBoxBlank:
        return R"(<rect x="4" y="4" width="16" height="16" rx="2"/>)";
    case PmIcon::Info:
        return R"(<circle cx="12" cy="12" r="9"/><path d="M12 11v6M12 7.5v.5"/>)";
    case PmIcon::Note:
        return R"(<path d="M4 4h10v4M4 4v16h16v-6"/><path d="M14 15l-3 1 1-3 7-7 2 2z"/>)";
    case PmIcon::Caution:
        return R"(<path d="M12 3l10 18H2z"/><path d="M12 10v5M12 18v.5"/>)";
    case PmIcon::Warning:
        return R"(<path d="M10.3 4L2 19a2 2 0 0 0 1.7 3h16.6a2 2 0 0 0 1.7-3L13.7 4a2 2 0 0 0-3.4 0z"/>)"
               R"(<path d="M12 9v5M12 17.5v.5"/>)";
    case PmIcon::Danger:
        return R"(<path d="M8 2h8l6 6v8l-6 6H8l-6-6V8z"/><path d="M9 9l6 6M15 9l-6 6"/>)";
    case PmIcon::ZoomIn:
        return R"(<circle cx="10.5" cy="10.5" r="6.5"/><path d="M15.5 15.5L21 21M10.5 8v5M8 10.5h5"/>)";
    case PmIcon::BrokenImage:
        return R"(<path d="M3 4h18v7l-3-2-3 3-3-3-3 3-3-2-3 2zM3 15l3-2 3 2 3-3 3 3 3-3 3 2v5H3z"/>)";
    case PmIcon::AddPhoto:
        return R"(<path d="M14 4H5a2 2 0 0 0-2 2v13a2 2 0 0 0 2 2h13a2 2 0 0 0 2-2v-8"/>)"
               R"(<path d="M3 17l5-5 4 4 3-3 5 5M19 2v6M16 5h6"/>)";
    case PmIcon::DragHandle:
        return R"(<path d="M5 9h14M5 15h14"/>)";
    case PmIcon::Close:
        return R"(<path d="M6 6l12 12M18 6L6 18"/>)";
    case PmIcon::Repeat:
        return R"(<path d="M17 2l3 3-3 3M4 11V9a4 4 0 0 1 4-4h12M7 22l-3-3 3-3M20 13v2a4 4 0 0 1-4 4H4"/>)";
    case PmIcon::Add:
        return R"(<path d="M12 5v14M5 12h14"/>)";
    }
    // Reached only by a value outside the enumerators; it yields a fragment without shapes.
    return "";
}

} // namespace

QImage pmIcon(PmIcon icon, int logicalSize, const QColor& color, qreal devicePixelRatio) {
    // Images, not pixmaps: they may outlive the application object.
    static QHash<QString, QImage> drawn;
    // Title at size 18 in opaque black at ratio 1 gives "0/18/ff000000/1". rgba() includes the
    // alpha, so a faded tint gets an image of its own, and the slashes keep neighbouring numbers
    // from running together.
    const QString key = QStringLiteral("%1/%2/%3/%4")
                            .arg(int(icon))
                            .arg(logicalSize)
                            .arg(color.rgba(), 0, 16)
                            .arg(devicePixelRatio);
    auto it = drawn.find(key);
    if (it == drawn.end()) {
        it = drawn.insert(key, strokedGlyph(shapesOf(icon), logicalSize, color, devicePixelRatio).toImage());
    }
    // QImage shares its pixels between copies, so handing one out copies no image data.
    return *it;
}

} // namespace qv
