#include "widgets/images/picture_cache.h"

#include "widgets/images/image_fetcher.h"
#include "widgets/images/network_image_fetcher.h"
#include "widgets/images/picture_url.h"

#include <QBuffer>
#include <QImageReader>

namespace qv {

namespace {

std::unique_ptr<PictureCache>& runCache() {
    static std::unique_ptr<PictureCache> cache;
    return cache;
}

// Remembered failures beyond this are forgotten wholesale: a long run must not grow without end.
constexpr qsizetype kMaxRememberedFailures = 4096;

QImage decode(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (size.isValid() && std::max(size.width(), size.height()) > PictureCache::kMaxSide) {
        reader.setScaledSize(size.scaled(PictureCache::kMaxSide, PictureCache::kMaxSide, Qt::KeepAspectRatio));
    }
    return reader.read();
}

} // namespace

PictureCache::PictureCache(std::unique_ptr<ImageFetcher> fetcher, qint64 byteBound, QObject* parent)
    : QObject(parent)
    , fetcher_(std::move(fetcher))
    , bound_(byteBound) {
    connect(fetcher_.get(), &ImageFetcher::fetched, this, &PictureCache::onFetched);
}

PictureCache::~PictureCache() = default;

PictureCache& PictureCache::instance() {
    auto& cache = runCache();
    if (!cache) {
        cache = std::make_unique<PictureCache>(std::make_unique<NetworkImageFetcher>());
    }
    return *cache;
}

void PictureCache::setInstanceForTesting(std::unique_ptr<PictureCache> cache) {
    runCache() = std::move(cache);
}

PictureCache::Lookup PictureCache::request(const QString& url) {
    if (const auto it = pictures_.find(url); it != pictures_.end()) {
        order_.splice(order_.begin(), order_, it->use);
        return {Status::Ready, it->picture};
    }
    if (failed_.contains(url) || loading_.contains(url)) {
        return peek(url);
    }
    if (!isFetchablePictureUrl(url)) {
        fail(url);
        return {Status::Failed, {}};
    }
    loading_.insert(url);
    fetcher_->fetch(url);
    return {Status::Loading, {}};
}

PictureCache::Lookup PictureCache::peek(const QString& url) const {
    if (const auto it = pictures_.constFind(url); it != pictures_.constEnd()) {
        return {Status::Ready, it->picture};
    }
    return {failed_.contains(url) ? Status::Failed : Status::Loading, {}};
}

void PictureCache::onFetched(const QString& url, const QByteArray& bytes, bool ok) {
    if (!loading_.remove(url)) {
        return;
    }
    QImage picture = ok ? decode(bytes) : QImage();
    if (picture.isNull()) {
        fail(url);
    } else {
        keep(url, std::move(picture));
    }
    emit settled(url);
}

void PictureCache::keep(const QString& url, QImage picture) {
    order_.push_front(url);
    used_ += picture.sizeInBytes();
    pictures_.insert(url, {std::move(picture), order_.begin()});
    trim();
}

void PictureCache::fail(const QString& url) {
    if (failed_.size() >= kMaxRememberedFailures) {
        failed_.clear();
    }
    failed_.insert(url);
}

// The newest picture always stays, even alone above the bound, so whoever waited for it sees it.
void PictureCache::trim() {
    while (used_ > bound_ && order_.size() > 1) {
        const QString oldest = order_.back();
        order_.pop_back();
        used_ -= pictures_.value(oldest).picture.sizeInBytes();
        pictures_.remove(oldest);
    }
}

} // namespace qv
