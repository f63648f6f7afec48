/*
 * Turns the name of an icon into pixels. A table gives the SVG shapes for a name, and one function
 * strokes them in a colour at a size and pixel ratio; the two-ratio icon, the app bar button and
 * the icon widget all draw through it. Icons and bar buttons keep the colour they were made with,
 * while the widget asks for its colour each time it paints.
 */
#include "features/equipment_maintenance/widgets/em_glyphs.h"

#include "widgets/elements/tinted_svg.h"
#include "widgets/theme/app_theme.h"

#include <QPainter>
#include <QToolButton>

namespace qv {

namespace {

// Returns bare SVG elements without a root element, to be completed by strokedGlyph. Coordinates
// stay between 0 and 24, so a new glyph must fit that box to line up with the others. The switch
// has no default label, which lets a compiler with switch warnings on report an enumerator that
// was added without shapes.
QByteArray shapesOf(EmGlyph glyph) {
    switch (glyph) {
    case EmGlyph::info:
        // The dot of the i is a line half a unit long: it shows because the shapes are stroked,
        // not filled.
        return R"(<circle cx="12" cy="12" r="9"/><path d="M12 11v6M12 7.5v.5"/>)";
    case EmGlyph::location:
        return R"(<path d="M12 21s-7-6.2-7-11.5a7 7 0 0 1 14 0C19 14.8 12 21 12 21z"/><circle cx="12" cy="9.5" r="2.5"/>)";
    case EmGlyph::room:
        return R"(<path d="M4 21V4h11v17M15 8h5v13M2 21h20M11 12.5v1"/>)";
    case EmGlyph::equipment:
        return R"(<circle cx="12" cy="12" r="3"/><path d="M12 3v3M12 18v3M3 12h3M18 12h3M5.6 5.6l2.1 2.1M16.3 16.3l2.1 2.1M5.6 18.4l2.1-2.1M16.3 7.7l2.1-2.1"/>)";
    case EmGlyph::lock:
        return R"(<rect x="5" y="11" width="14" height="10" rx="2"/><path d="M8 11V7a4 4 0 0 1 8 0v4"/>)";
    case EmGlyph::repeat:
        return R"(<path d="M17 2l3 3-3 3M4 11V9a4 4 0 0 1 4-4h12M7 22l-3-3 3-3M20 13v2a4 4 0 0 1-4 4H4"/>)";
    case EmGlyph::event:
        // The rectangle, the header line and the two rings are repeated in eventBusy, eventNote,
        // dateRange, eventRepeat and calendar. A change to this frame has to be made in all six
        // for the icons to keep matching.
        return R"(<rect x="3" y="5" width="18" height="16" rx="2"/><path d="M3 10h18M8 3v4M16 3v4M14 14h3v3h-3z"/>)";
    case EmGlyph::eventBusy:
        return R"(<rect x="3" y="5" width="18" height="16" rx="2"/><path d="M3 10h18M8 3v4M16 3v4M9.5 13.5l5 5M14.5 13.5l-5 5"/>)";
    case EmGlyph::eventNote:
        return R"(<rect x="3" y="5" width="18" height="16" rx="2"/><path d="M3 10h18M8 3v4M16 3v4M7 14h10M7 17.5h6"/>)";
    case EmGlyph::dateRange:
        return R"(<rect x="3" y="5" width="18" height="16" rx="2"/><path d="M3 10h18M8 3v4M16 3v4M7 14.5h2M11 14.5h2M15 14.5h2"/>)";
    case EmGlyph::clock:
        return R"(<circle cx="12" cy="12" r="9"/><path d="M12 7v5l3 2"/>)";
    case EmGlyph::timer:
        return R"(<circle cx="12" cy="13" r="8"/><path d="M12 9v4l2.5 2M9 2h6"/>)";
    case EmGlyph::edit:
        return R"(<path d="M4 20h4L19 9l-4-4L4 16v4zM13.5 6.5l4 4"/>)";
    case EmGlyph::bin:
        return R"(<path d="M4 7h16M10 11v6M14 11v6M6 7l1 13h10l1-13M9 7V4h6v3"/>)";
    case EmGlyph::chevronRight:
        return R"(<path d="M9 5l7 7-7 7"/>)";
    case EmGlyph::doubleLeft:
        return R"(<path d="M12 5l-7 7 7 7M19 5l-7 7 7 7"/>)";
    case EmGlyph::doubleRight:
        return R"(<path d="M5 5l7 7-7 7M12 5l7 7-7 7"/>)";
    case EmGlyph::save:
        return R"(<path d="M5 3h11l3 3v15H5zM8 3v5h7V3M8 21v-7h8v7"/>)";
    case EmGlyph::add:
        return R"(<path d="M12 5v14M5 12h14"/>)";
    case EmGlyph::label:
        return R"(<path d="M3 7v10h13l5-5-5-5z"/>)";
    case EmGlyph::description:
        return R"(<path d="M6 3h8l4 4v14H6zM14 3v4h4M9 12h6M9 16h6"/>)";
    case EmGlyph::flag:
        return R"(<path d="M5 21V4M5 4h11l-2 4 2 4H5"/>)";
    case EmGlyph::agenda:
        return R"(<rect x="4" y="3" width="16" height="18" rx="2"/><path d="M8 8h8M8 12h8M8 16h5"/>)";
    case EmGlyph::viewAgenda:
        return R"(<rect x="3" y="4" width="18" height="7" rx="1.5"/><rect x="3" y="13" width="18" height="7" rx="1.5"/>)";
    case EmGlyph::touch:
        return R"(<path d="M9 11V5a2 2 0 0 1 4 0v6M13 10a2 2 0 0 1 4 0v2a2 2 0 0 1 2 2v2a6 6 0 0 1-6 6h-1a6 6 0 0 1-5-2.7L4 15a2 2 0 0 1 3-2l2 2"/>)";
    case EmGlyph::openInFull:
        return R"(<path d="M14 4h6v6M20 4l-7 7M10 20H4v-6M4 20l7-7"/>)";
    case EmGlyph::list:
        // The three bullets are strokes half a unit long, placed at the same heights as the lines
        // they stand before (6, 12 and 18).
        return R"(<path d="M9 6h11M9 12h11M9 18h11M4 6h.5M4 12h.5M4 18h.5"/>)";
    case EmGlyph::table:
        return R"(<rect x="3" y="4" width="18" height="16" rx="1.5"/><path d="M3 9.5h18M3 15h18M9 4v16"/>)";
    case EmGlyph::arrowBack:
        return R"(<path d="M20 12H4M10 6l-6 6 6 6"/>)";
    case EmGlyph::grid:
        return R"(<rect x="4" y="4" width="6.5" height="6.5" rx="1"/><rect x="13.5" y="4" width="6.5" height="6.5" rx="1"/><rect x="4" y="13.5" width="6.5" height="6.5" rx="1"/><rect x="13.5" y="13.5" width="6.5" height="6.5" rx="1"/>)";
    case EmGlyph::search:
        return R"(<circle cx="10.5" cy="10.5" r="6"/><path d="M15 15l5 5"/>)";
    case EmGlyph::clear:
        return R"(<path d="M6 6l12 12M18 6L6 18"/>)";
    case EmGlyph::construction:
        return R"(<path d="M3 20h18M5 20l4-13h6l4 13M7.5 12h9M6.3 16h11.4M10 4h4v3h-4z"/>)";
    case EmGlyph::wrench:
        return R"(<path d="M14.5 4a5 5 0 0 0-4.6 6.9L3.5 17.3a2 2 0 0 0 2.8 2.8l6.4-6.4A5 5 0 0 0 19.6 9l-3 3-3-.6-.6-3 3-3a5 5 0 0 0-1.5-.4z"/>)";
    case EmGlyph::eventRepeat:
        return R"(<rect x="3" y="5" width="18" height="16" rx="2"/><path d="M3 10h18M8 3v4M16 3v4M9 16a3 3 0 1 0 1-2.2M9 12.5v1.8h1.8"/>)";
    case EmGlyph::addTask:
        return R"(<path d="M20 12a8 8 0 1 1-4-6.9M8.5 12l2.5 2.5 8-8M19 16v6M16 19h6"/>)";
    case EmGlyph::calendar:
        return R"(<rect x="3" y="5" width="18" height="16" rx="2"/><path d="M3 10h18M8 3v4M16 3v4"/>)";
    case EmGlyph::checklist:
        return R"(<path d="M3.5 6l1.5 1.5L8 4.5M3.5 12l1.5 1.5L8 10.5M3.5 18l1.5 1.5L8 16.5M11 6h10M11 12h10M11 18h10"/>)";
    case EmGlyph::chevronLeft:
        return R"(<path d="M15 5l-7 7 7 7"/>)";
    case EmGlyph::category:
        return R"(<path d="M12 3l4.5 7.5h-9z"/><circle cx="17" cy="17" r="3.5"/><rect x="3.5" y="13.5" width="7" height="7"/>)";
    case EmGlyph::qrCode:
        return R"(<rect x="3" y="3" width="7" height="7"/><rect x="14" y="3" width="7" height="7"/><rect x="3" y="14" width="7" height="7"/><path d="M14 14h3v3h-3zM20 14v1M14 20h1M18 18h3v3M6 6h1v1H6zM17 6h1v1h-1zM6 17h1v1H6z"/>)";
    case EmGlyph::camera:
        return R"(<path d="M3 8h4l2-3h6l2 3h4v12H3z"/><circle cx="12" cy="13.5" r="4"/>)";
    case EmGlyph::locationOff:
        // The pin is the same as in location, with a diagonal stroke across it, so the two must be
        // changed together.
        return R"(<path d="M12 21s-7-6.2-7-11.5a7 7 0 0 1 14 0C19 14.8 12 21 12 21z"/><circle cx="12" cy="9.5" r="2.5"/><path d="M3 3l18 18"/>)";
    case EmGlyph::assignment:
        return R"(<rect x="5" y="4" width="14" height="17" rx="2"/><path d="M9 4V2.5h6V4M8.5 10h7M8.5 14h7M8.5 18h4"/>)";
    }
    // Reached only by a value that is no enumerator, such as a cast integer; the result is then an
    // empty set of shapes.
    return {};
}

} // namespace

// Nothing is cached here: each call strokes the shapes again. The size is in points, and the ratio
// says how many pixels a point gets.
QPixmap emGlyphPixmap(EmGlyph glyph, int logicalSize, const QColor& color, qreal devicePixelRatio) {
    return strokedGlyph(shapesOf(glyph), logicalSize, color, devicePixelRatio);
}

QIcon emGlyphIcon(EmGlyph glyph, int logicalSize, const QColor& color) {
    QIcon icon;
    // QIcon picks the better of the two pixmaps for the screen it is painted on, so a 20-point
    // icon has a 20-pixel and a 40-pixel version to offer.
    for (const qreal ratio : {1.0, 2.0}) {
        icon.addPixmap(emGlyphPixmap(glyph, logicalSize, color, ratio));
    }
    return icon;
}

QToolButton* emBarButton(const QString& objectName, EmGlyph glyph, const QString& tooltip, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    // Drawn once, for the pixel ratio the button reports at creation.
    button->setIcon(QIcon(emGlyphPixmap(glyph, 24, Qt::white, button->devicePixelRatioF())));
    // Equal to the size the glyph was drawn at, so the icon is not scaled.
    button->setIconSize(QSize(24, 24));
    button->setAutoRaise(true);
    button->setToolTip(tooltip);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// The colour function must be callable, because paintEvent calls it without a test and an empty
// std::function throws.
EmGlyphIcon::EmGlyphIcon(EmGlyph glyph, int size, Color color, QWidget* parent)
    : QWidget(parent)
    , glyph_(glyph)
    , size_(size)
    , color_(std::move(color)) {
    // The pixmap is drawn from the top left corner at this size, so the widget is held to exactly
    // the area the glyph covers.
    setFixedSize(size, size);
    // Clicks and hovers go to the widget beneath, so an icon laid over a button does not block it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void EmGlyphIcon::setGlyph(EmGlyph glyph) {
    glyph_ = glyph;
    // Only schedules the painting: several changes before control returns to the event loop end in
    // one repaint with the last glyph.
    update();
}

void EmGlyphIcon::paintEvent(QPaintEvent*) {
    // The colour is read at painting, so a theme change shows at the next repaint.
    QPainter p(this);
    // The pixel ratio is read here too, so the glyph is drawn at the right density after the
    // window moves to another screen.
    p.drawPixmap(0, 0, emGlyphPixmap(glyph_, size_, color_(AppTheme::current()), devicePixelRatioF()));
}

} // namespace qv
