#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>

namespace qv {

// The line glyphs of the equipment screens.
enum class EmGlyph {
    grid,
    list,
    table,
    add,
    search,
    clear,
    construction,
    touch,
    close,
    arrowBack,
    edit,
    wrench,
    eventRepeat,
    trash,
    addTask,
    chevronRight,
    calendar,
    dateRange,
    event,
    checklist,
};

QPixmap emGlyphPixmap(EmGlyph glyph, int logicalSize, const QColor& color, qreal devicePixelRatio = 1.0);
QIcon emGlyphIcon(EmGlyph glyph, int logicalSize, const QColor& color);

} // namespace qv
