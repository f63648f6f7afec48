#pragma once

#include "widgets/images/picture_cache.h"

#include <QImage>
#include <QRectF>

class QPainter;

namespace qv {

enum class PictureFit { Contain, Cover };

// The pictures shipped for a missing and for a broken network picture.
const QImage& noPicturePlaceholder();
const QImage& brokenPicturePlaceholder();

// The picture inside the box, whole (contain) or filling it and clipped (cover), centred.
void paintFitted(QPainter& painter, const QRectF& box, const QImage& picture, PictureFit fit);

// For list rows that paint instead of holding widgets: the URL's picture, the broken placeholder
// when it failed, nothing while it loads (the row draws its own progress). "" is the no-picture case.
// Returns false while loading, so the row can ask to be repainted on PictureCache::settled.
bool paintCachedPicture(QPainter& painter, const QRectF& box, const QString& url, PictureFit fit);

} // namespace qv
