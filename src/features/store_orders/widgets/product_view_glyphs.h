#pragma once

#include <QColor>
#include <QPixmap>

namespace qv {

// The glyphs of the product pages that the order-entry set lacks.
enum class ProductGlyph { checkCircle, calendar, lock, tag, arrowBack };

// Drawn like the order glyphs: a 24 × 24 line drawing at the logical size, sharp at the ratio.
QPixmap productGlyphPixmap(ProductGlyph glyph, int logicalSize, const QColor& color, qreal devicePixelRatio = 2.0);

} // namespace qv
