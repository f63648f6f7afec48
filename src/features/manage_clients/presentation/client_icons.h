#pragma once

#include <QColor>
#include <QPixmap>

namespace qv {

enum class ClientGlyph { business, person, people, add, search, clear, more, check, label, trash };

// The glyph drawn at the logical size in the colour, sharp at the device pixel ratio.
QPixmap clientPixmap(ClientGlyph glyph, int logicalSize, const QColor& color, qreal devicePixelRatio = 1.0);

} // namespace qv
