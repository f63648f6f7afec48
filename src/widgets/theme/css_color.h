#pragma once

#include <QColor>
#include <QString>

namespace qv {

// A colour with the given alpha (0–255) as style-sheet text ("#aarrggbb").
inline QString cssArgb(QColor color, int alpha) {
    color.setAlpha(alpha);
    return color.name(QColor::HexArgb);
}

} // namespace qv
