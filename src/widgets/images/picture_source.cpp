/*
 * Resolves one URL to what an element shows, either within the constructor or later through the
 * cache's settled signal.
 */
#include "widgets/images/picture_source.h"

#include "widgets/images/picture_cache.h"

namespace qv {

PictureSource::PictureSource(QString url, bool emptyIsNoPicture, QObject* parent)
    : QObject(parent)
    , url_(std::move(url)) {
    if (url_.isEmpty()) {
        shown_ = emptyIsNoPicture ? PictureShown::NoPicture : PictureShown::Broken;
        return;
    }
    PictureCache& cache = PictureCache::instance();
    const PictureCache::Lookup lookup = cache.request(url_);
    // Known outcomes are taken over without changed(), as nothing can be connected to this object
    // yet.
    if (lookup.status != PictureCache::Status::Loading) {
        shown_ = lookup.status == PictureCache::Status::Ready ? PictureShown::Picture : PictureShown::Broken;
        picture_ = lookup.picture;
        return;
    }
    // The cache emits settled for each URL it finishes, so the others are filtered out here.
    connect(&cache, &PictureCache::settled, this, [this, &cache](const QString& settled) {
        if (settled != url_) {
            return;
        }
        // The first outcome is final: a later fetch of the same URL does not alter this object.
        disconnect(&cache, &PictureCache::settled, this, nullptr);
        const PictureCache::Lookup now = cache.peek(url_);
        shown_ = now.status == PictureCache::Status::Ready ? PictureShown::Picture : PictureShown::Broken;
        picture_ = now.picture;
        emit changed();
    });
}

} // namespace qv
