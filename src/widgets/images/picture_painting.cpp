/*
 * Scales pictures into boxes and picks what a row paints for a URL: the cached picture, a
 * placeholder or nothing yet. paintCachedPicture() asks the shared cache and passes the result to
 * paintFitted().
 */
#include "widgets/images/picture_painting.h"

#include "widgets/theme/app_assets.h"

#include <QPainter>

namespace qv {

namespace {
// Loads on first use into the caller's static slot. A failed load leaves the slot null, so the
// next call tries again.
const QImage& asset(const char* path, QImage& slot) {
    if (slot.isNull()) {
        ensureAppAssets();
        slot.load(QString::fromLatin1(path));
    }
    return slot;
}
} // namespace

const QImage& noPicturePlaceholder() {
    static QImage picture;
    return asset(":/assets/images/noimage.jpg", picture);
}

const QImage& brokenPicturePlaceholder() {
    static QImage picture;
    return asset(":/assets/images/brokenimage.jpg", picture);
}

void paintFitted(QPainter& painter, const QRectF& box, const QImage& picture, PictureFit fit) {
    if (picture.isNull() || box.isEmpty()) {
        return;
    }
    // For a 400 x 200 picture in a 100 x 100 box, contain gives 100 x 50 and cover gives 200 x
    // 100, of which 50 is clipped on either side.
    const QSizeF size = QSizeF(picture.size())
                            .scaled(box.size(), fit == PictureFit::Contain ? Qt::KeepAspectRatio
                                                                            : Qt::KeepAspectRatioByExpanding);
    QRectF target(QPointF(), size);
    target.moveCenter(box.center());
    painter.save();
    painter.setClipRect(box, Qt::IntersectClip);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, picture);
    painter.restore();
}

bool paintCachedPicture(QPainter& painter, const QRectF& box, const QString& url, PictureFit fit) {
    if (url.isEmpty()) {
        paintFitted(painter, box, noPicturePlaceholder(), PictureFit::Contain);
        return true;
    }
    // Uses request() and not peek(), so painting a row starts its fetch and marks the picture as
    // recently used.
    const PictureCache::Lookup lookup = PictureCache::instance().request(url);
    switch (lookup.status) {
    case PictureCache::Status::Ready:
        paintFitted(painter, box, lookup.picture, fit);
        return true;
    case PictureCache::Status::Failed:
        paintFitted(painter, box, brokenPicturePlaceholder(), PictureFit::Contain);
        return true;
    case PictureCache::Status::Loading:
        break;
    }
    return false;
}

} // namespace qv
