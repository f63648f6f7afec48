#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>

namespace qv {

// The icons of the maintenance module's forms (sections, field icons, row actions), drawn as
// one-colour outlines.
enum class EmFormGlyph {
    add,
    edit,
    trash,
    dragHandle,
    save,
    wrench,
    bolt,
    gear,
    image,
    label,
    notes,
    business,
    numbers,
    deviceHub,
    place,
    room,
};

QPixmap emFormGlyph(EmFormGlyph glyph, int logicalSize, const QColor& color, qreal devicePixelRatio = 1.0);
QIcon emFormGlyphIcon(EmFormGlyph glyph, int logicalSize, const QColor& color, qreal devicePixelRatio = 1.0);

} // namespace qv
