#pragma once

#include <QColor>
#include <QPixmap>

namespace qv {

// The line glyphs of the menus, the drawer and the shell's bar.
enum class MenuGlyph {
    menu,
    settings,
    home,
    power,
    person,
    people,
    peopleOutlined,
    wrench,
    fireTruck,
    shoppingBag,
    beachUmbrella,
    mapPin,
    roomGear,
    calendarRepeat,
    listCheck,
    documentScanner,
    clockGear,
    chevronRight,
    chevronUp,
    arrowBack,
    camera,
    noEntry,
    lock,
};

// An entry's icon: a glyph and the colour it is given (white in the menu tables).
struct MenuIcon {
    MenuGlyph glyph = MenuGlyph::home;
    QColor color = Qt::white;

    friend bool operator==(const MenuIcon&, const MenuIcon&) = default;
};

// The glyph drawn at the logical size in the colour, sharp at the device pixel ratio.
QPixmap glyphPixmap(MenuGlyph glyph, int logicalSize, const QColor& color, qreal devicePixelRatio = 1.0);

} // namespace qv
