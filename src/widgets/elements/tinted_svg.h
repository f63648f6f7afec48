#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>

namespace qv {

// A one-colour SVG icon (drawn in black) rendered at the logical size in the colour, sharp at the
// device pixel ratio.
QPixmap tintedSvg(const QString& resource, int logicalSize, const QColor& color,
                  qreal devicePixelRatio = 1.0);
// The same for SVG text held in memory.
QPixmap tintedSvgData(const QByteArray& svg, int logicalSize, const QColor& color, qreal devicePixelRatio = 1.0);
// An outline icon from SVG shapes on a 24-unit grid, stroked 2 units wide with round ends.
QPixmap strokedGlyph(const QByteArray& shapes, int logicalSize, const QColor& color, qreal devicePixelRatio = 1.0);

} // namespace qv
