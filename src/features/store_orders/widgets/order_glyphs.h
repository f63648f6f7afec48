#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>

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
};

// The glyph drawn at the logical size in the colour, sharp at the device pixel ratio.
QPixmap orderGlyphPixmap(OrderGlyph glyph, int logicalSize, const QColor& color,
                         qreal devicePixelRatio = 1.0);
// The same as an icon, also drawn at twice the size for high-density screens.
QIcon orderGlyphIcon(OrderGlyph glyph, int logicalSize, const QColor& color);

} // namespace qv
