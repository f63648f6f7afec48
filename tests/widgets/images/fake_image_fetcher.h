#pragma once

#include "widgets/images/image_fetcher.h"
#include "support/run_task.h"
#include "support/test_pictures.h"
#include "widgets/images/picture_cache.h"

#include <QBuffer>
#include <QImage>
#include <QStringList>
#include <memory>

namespace qv::test {

// Sees every URL asked for; the test answers each when it likes. With a cache set, an answer
// returns once the cache has settled the URL (decoding runs on a worker).
class FakeImageFetcher : public ImageFetcher {
public:
    void fetch(const QString& url) override { asked << url; }
    void answer(const QString& url, const QByteArray& bytes) {
        emit fetched(url, bytes, true);
        waitForCache(url);
    }
    void fail(const QString& url) { emit fetched(url, {}, false); }

    QStringList asked;
    PictureCache* cache = nullptr;

private:
    void waitForCache(const QString& url) const {
        if (cache) {
            waitUntil([&] { return cache->peek(url).status != PictureCache::Status::Loading; },
                      std::chrono::seconds(30));
        }
    }
};


// Installs a run cache over a fake fetcher for the test's lifetime.
struct FakeCacheScope {
    explicit FakeCacheScope(qint64 bound = PictureCache::kDefaultByteBound) {
        auto owned = std::make_unique<FakeImageFetcher>();
        fetcher = owned.get();
        PictureCache::setInstanceForTesting(std::make_unique<PictureCache>(std::move(owned), bound));
        fetcher->cache = &PictureCache::instance();
    }
    ~FakeCacheScope() { PictureCache::setInstanceForTesting(nullptr); }
    FakeCacheScope(const FakeCacheScope&) = delete;
    FakeCacheScope& operator=(const FakeCacheScope&) = delete;

    PictureCache& cache() const { return PictureCache::instance(); }
    FakeImageFetcher* fetcher;
};

} // namespace qv::test
