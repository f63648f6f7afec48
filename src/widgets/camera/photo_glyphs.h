#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>

namespace qv {

// The icons of the camera, upload and editor pages, drawn as one-colour outlines.
enum class PhotoGlyph { arrowBack, camera, addPhoto, photoLibrary, rotateLeft, rotateRight, crop, pen, check };

QPixmap photoGlyph(PhotoGlyph glyph, int logicalSize, const QColor& color, qreal devicePixelRatio = 1.0);
QIcon photoGlyphIcon(PhotoGlyph glyph, int logicalSize, const QColor& color, qreal devicePixelRatio = 1.0);

} // namespace qv
