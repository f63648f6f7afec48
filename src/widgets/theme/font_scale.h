#pragma once

#include <QFont>

namespace qv {

// The font `factor` times as large, whether its size is set in pixels (as the theme's fonts are)
// or in points; a pixel font has no point size to scale (-1).
inline QFont scaledFont(QFont font, qreal factor) {
    if (font.pixelSize() > 0) {
        font.setPixelSize(qMax(1, qRound(font.pixelSize() * factor)));
    } else if (font.pointSizeF() > 0) {
        font.setPointSizeF(font.pointSizeF() * factor);
    }
    return font;
}

} // namespace qv
