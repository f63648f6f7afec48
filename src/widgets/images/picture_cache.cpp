/*
 * Turns URLs into decoded pictures and keeps them in memory. request() answers from the kept
 * pictures, the loading set or the remembered failures, and otherwise starts a fetch. onFetched()
 * gives the bytes to a worker, whose result is queued back to onDecoded(), which keeps the picture
 * or records the failure and then emits settled(). The workers touch only the bytes and their own
 * image; the maps, the order of use and the byte count have no lock, so they must be used on this
 * object's thread.
 */
#include "widgets/images/picture_cache.h"

#include "widgets/images/image_fetcher.h"
#include "widgets/images/network_image_fetcher.h"
#include "widgets/images/picture_url.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImageReader>
#include <QRunnable>

namespace qv {

namespace {

std::unique_ptr<PictureCache>& runCache() {
    static std::unique_ptr<PictureCache> cache;
    return cache;
}

// Remembered failures beyond this are forgotten wholesale: a long run must not grow without end.
constexpr qsizetype kMaxRememberedFailures = 4096;

// Two at a time: enough to keep a screen of photos moving, leaving cores to the UI thread.
constexpr int kDecodeThreads = 2;

qint64 steadyNowMs() {
    static const QElapsedTimer started = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return started.elapsed();
}

} // namespace

QImage PictureCache::decode(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    // A 4096 x 3072 picture is read as 2048 x 1536. When the format does not tell its size
    // beforehand, the picture is read unscaled.
    if (size.isValid() && std::max(size.width(), size.height()) > kMaxSide) {
        reader.setScaledSize(size.scaled(kMaxSide, kMaxSide, Qt::KeepAspectRatio));
    }
    return reader.read();
}

PictureCache::PictureCache(std::unique_ptr<ImageFetcher> fetcher, qint64 byteBound, QObject* parent)
    : QObject(parent)
    , fetcher_(std::move(fetcher))
    , bound_(byteBound)
    , clock_(steadyNowMs) {
    decoders_.setMaxThreadCount(kDecodeThreads);
    connect(fetcher_.get(), &ImageFetcher::fetched, this, &PictureCache::onFetched);
    connect(fetcher_.get(), &ImageFetcher::refusedForSize, this, &PictureCache::refuseForSize);
}

// Decodes still running post to this object; waiting here means none posts to a dead one.
PictureCache::~PictureCache() {
    // Drops the decodes that have not started, so the wait below covers only the running ones.
    decoders_.clear();
    decoders_.waitForDone();
}

PictureCache& PictureCache::instance() {
    auto& cache = runCache();
    if (!cache) {
        cache = std::make_unique<PictureCache>(std::make_unique<NetworkImageFetcher>());
        // Its downloads end while the application object still stands: a TLS connection closed after
        // it has gone makes Qt warn of a null connect.
        qAddPostRoutine([] { runCache().reset(); });
    }
    return *cache;
}

void PictureCache::setInstanceForTesting(std::unique_ptr<PictureCache> cache) {
    runCache() = std::move(cache);
}

PictureCache::Lookup PictureCache::request(const QString& url) {
    if (const auto it = pictures_.find(url); it != pictures_.end()) {
        // Splicing moves the list node itself, so the iterator held in the entry stays valid.
        order_.splice(order_.begin(), order_, it->use);
        return {Status::Ready, it->picture};
    }
    if (loading_.contains(url)) {
        return {Status::Loading, {}};
    }
    if (stillFailed(url)) {
        return {Status::Failed, {}};
    }
    // A failure whose time has run out stays in the map until the URL is requested again.
    failedUntil_.remove(url);
    if (!isFetchablePictureUrl(url)) {
        fail(url);
        return {Status::Failed, {}};
    }
    // Marked before the fetch starts, since onFetched() drops answers for URLs that are not
    // loading.
    loading_.insert(url);
    fetcher_->fetch(url);
    return {Status::Loading, {}};
}

PictureCache::Lookup PictureCache::peek(const QString& url) const {
    if (const auto it = pictures_.constFind(url); it != pictures_.constEnd()) {
        return {Status::Ready, it->picture};
    }
    // A URL never asked for also answers Loading, so a caller cannot tell it from one under way.
    return {!loading_.contains(url) && stillFailed(url) ? Status::Failed : Status::Loading, {}};
}

void PictureCache::evict(const QString& url) {
    failedUntil_.remove(url);
    tooLarge_.remove(url);
    if (const auto it = pictures_.find(url); it != pictures_.end()) {
        // The byte count and the order of use are settled first, while the iterator into the map
        // still gives the entry.
        used_ -= it->picture.sizeInBytes();
        order_.erase(it->use);
        pictures_.erase(it);
    }
    emit evicted(url);
}

void PictureCache::onFetched(const QString& url, const QByteArray& bytes, bool ok) {
    if (!loading_.contains(url)) {
        return;
    }
    if (!ok) {
        onDecoded(url, {});
        return;
    }
    decoders_.start(QRunnable::create([this, url, bytes] {
        QImage picture = PictureCache::decode(bytes);
        QMetaObject::invokeMethod(this, [this, url, picture = std::move(picture)] { onDecoded(url, picture); },
                                  Qt::QueuedConnection);
    }));
}

void PictureCache::onDecoded(const QString& url, const QImage& picture) {
    // Removing the mark both rejects a second result and ends the loading state, so slots on
    // settled() already see the outcome.
    if (!loading_.remove(url)) {
        return;
    }
    if (picture.isNull()) {
        fail(url);
    } else {
        keep(url, picture);
    }
    emit settled(url);
}

// The URL must not be in the map yet, or its old list node and bytes would stay counted. request()
// ensures this by fetching only what is neither kept nor loading.
void PictureCache::keep(const QString& url, QImage picture) {
    order_.push_front(url);
    used_ += picture.sizeInBytes();
    pictures_.insert(url, {std::move(picture), order_.begin()});
    trim();
}

void PictureCache::fail(const QString& url) {
    if (failedUntil_.size() >= kMaxRememberedFailures) {
        failedUntil_.clear();
    }
    // With a clock at 5,000 ms the URL answers Failed until 65,000 ms; from then on a request
    // fetches it again.
    failedUntil_.insert(url, clock_() + kFailureMemory.count());
}

// Only marks the URL, without a time limit; leaving the loading state is up to onFetched().
void PictureCache::refuseForSize(const QString& url) {
    if (tooLarge_.size() >= kMaxRememberedFailures) {
        tooLarge_.clear();
    }
    tooLarge_.insert(url);
}

bool PictureCache::stillFailed(const QString& url) const {
    if (tooLarge_.contains(url)) {
        return true;
    }
    const auto it = failedUntil_.constFind(url);
    return it != failedUntil_.constEnd() && clock_() < *it;
}

// The newest picture always stays, even alone above the bound, so whoever waited for it sees it.
void PictureCache::trim() {
    while (used_ > bound_ && order_.size() > 1) {
        // Copied, because pop_back() destroys the string that the map lookups still need.
        const QString oldest = order_.back();
        order_.pop_back();
        used_ -= pictures_.value(oldest).picture.sizeInBytes();
        pictures_.remove(oldest);
    }
}

} // namespace qv
