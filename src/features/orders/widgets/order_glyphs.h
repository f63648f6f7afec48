#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <functional>

class QPainter;

namespace qv {

// The line glyphs of the order-entry elements.
enum class OrderGlyph {
    trash,
    plus,
    minus,
    warning,
    locationPin,
    city,
    map,
    flag,
    mailbox,
    phone,
    email,
    person,
    business,
    search,
    personAdd,
    edit,
    check,
    close,
    home,
    historyGear,
    clipboard,
    van,
    checkBox,
    cart,
    receipt,
    touch,
    list,
    table,
    box,
    truck,
    clock,
    chevronRight,
    openInNew,
    bag,
    bulletList,
    store,
    calendar,
    briefcase,
    checkCircle,
};

// The glyph drawn at the logical size in the colour, sharp at the device pixel ratio.
QPixmap orderGlyphPixmap(OrderGlyph glyph, int logicalSize, const QColor& color,
                         qreal devicePixelRatio = 1.0);
// A line glyph's canvas: `draw` paints on the 24 × 24 grid with the glyph pen (round caps, no brush)
// scaled to the logical size.
QPixmap lineGlyphPixmap(int logicalSize, const QColor& color, qreal devicePixelRatio,
                        const std::function<void(QPainter&)>& draw);
// The same as an icon, also drawn at twice the size for high-density screens.
QIcon orderGlyphIcon(OrderGlyph glyph, int logicalSize, const QColor& color);

} // namespace qv
