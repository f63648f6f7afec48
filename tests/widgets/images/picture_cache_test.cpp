/*
 * Checks which URLs a picture cache asks its fetcher for, which status it reports, and which
 * pictures it keeps. Each test makes a FakeCacheScope, calls request() for a URL and then plays
 * the network itself: answer() delivers bytes, fail() ends the fetch without a picture. request()
 * may start a fetch, so tests use peek() to look at a status without adding to the fetcher's
 * `asked` list.
 */
#include "fake_image_fetcher.h"
#include "widgets/images/picture_cache.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace qv {
namespace {

using Status = PictureCache::Status;

TEST(PictureCache, OneFetchForEveryoneWaitingOnAUrl) {
    test::FakeCacheScope scope;
    PictureCache& cache = scope.cache();
    QSignalSpy settled(&cache, &PictureCache::settled);
    const QString url = QStringLiteral("https://h/Images/a.png");
    EXPECT_EQ(cache.request(url).status, Status::Loading);
    // The second request finds the fetch under way and joins it, so `asked` holds the URL once.
    EXPECT_EQ(cache.request(url).status, Status::Loading);
    EXPECT_EQ(scope.fetcher->asked, QStringList{url});
    scope.fetcher->answer(url, test::pngOf({20, 10}));
    ASSERT_EQ(settled.size(), 1);
    EXPECT_EQ(settled[0][0].toString(), url);
    const auto ready = cache.request(url);
    EXPECT_EQ(ready.status, Status::Ready);
    EXPECT_EQ(ready.picture.size(), QSize(20, 10));
    EXPECT_EQ(scope.fetcher->asked.size(), 1);
}

TEST(PictureCache, OnlyHttpAndHttpsAreFetched) {
    const struct {
        const char* url;
        bool fetched;
    } cases[] = {
        {"https://h/a.png", true},
        {"HTTP://h/a.png", true},
        {"HtTpS://h/a.png", true},
        {"file:///etc/hostname", false},
        {"qrc:/assets/images/bgtest.jpg", false},
        {":/assets/images/bgtest.jpg", false},
        {"data:image/png;base64,iVBORw0KGgo=", false},
        {"/Images/a.png", false},
        {"ftp://h/a.png", false},
        {"https:///no-host.png", false},
        {"http://h/Images/Pump 1.jpg", true},
        {"http://h/Images/a|b{c}.jpg", true},
        {"http://h/Images/a\\b.jpg", true},
        {" https://h/a.png ", true},
        {"javascript:alert(1)", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        test::FakeCacheScope scope;
        const auto lookup = scope.cache().request(QString::fromUtf8(c.url));
        EXPECT_EQ(lookup.status, c.fetched ? Status::Loading : Status::Failed);
        EXPECT_EQ(scope.fetcher->asked.size(), c.fetched ? 1 : 0);
    }
}

TEST(PictureCache, FailuresAreRememberedAndBadBytesFail) {
    test::FakeCacheScope scope;
    PictureCache& cache = scope.cache();
    cache.request(QStringLiteral("https://h/404.png"));
    cache.request(QStringLiteral("https://h/junk.png"));
    scope.fetcher->fail(QStringLiteral("https://h/404.png"));
    scope.fetcher->answer(QStringLiteral("https://h/junk.png"), "not a picture");
    EXPECT_EQ(cache.request(QStringLiteral("https://h/404.png")).status, Status::Failed);
    EXPECT_EQ(cache.request(QStringLiteral("https://h/junk.png")).status, Status::Failed);
    // One fetch for each URL: the second requests were answered from the remembered failures.
    EXPECT_EQ(scope.fetcher->asked.size(), 2);
    EXPECT_EQ(cache.bytesUsed(), 0);
}

TEST(PictureCache, AFailureIsTriedAgainOnTheNextRequestAfterItsInterval) {
    test::FakeCacheScope scope;
    PictureCache& cache = scope.cache();
    qint64 now = 1'000;
    // The cache reads its time from `now`, so adding to it moves the clock without waiting.
    cache.setClockForTesting([&now] { return now; });
    const QString url = QStringLiteral("https://h/Images/late.png");
    cache.request(url);
    scope.fetcher->fail(url);
    // The failure happened at 1'000; one step short of the interval it still stands.
    now += PictureCache::kFailureMemory.count() - 1;
    EXPECT_EQ(cache.request(url).status, Status::Failed);
    EXPECT_EQ(scope.fetcher->asked.size(), 1);

    // At exactly the interval the failure is forgotten, so the bound itself belongs to the retry.
    now += 1;
    EXPECT_EQ(cache.peek(url).status, Status::Loading); // nothing known any more; peek starts nothing
    EXPECT_EQ(scope.fetcher->asked.size(), 1);
    EXPECT_EQ(cache.request(url).status, Status::Loading);
    EXPECT_EQ(scope.fetcher->asked.size(), 2);
    scope.fetcher->answer(url, test::pngOf({8, 8}));
    EXPECT_EQ(cache.request(url).status, Status::Ready);
}

TEST(PictureCache, DecodingLeavesTheUrlLoadingUntilThePictureIsHandedBack) {
    test::FakeCacheScope scope;
    PictureCache& cache = scope.cache();
    QSignalSpy settled(&cache, &PictureCache::settled);
    const QString url = QStringLiteral("https://h/Images/photo.png");
    cache.request(url);
    // Emits the fetcher's signal directly to see the cache between the arrival of the bytes and
    // the end of decoding; after answer() the other tests find the result already there.
    emit scope.fetcher->fetched(url, test::pngOf({64, 64}), true);
    EXPECT_EQ(cache.peek(url).status, Status::Loading); // the worker has it; the caller goes on at once
    // Must still be 0 here: wait() waits for a further signal, so one that came earlier would
    // leave it to time out.
    EXPECT_EQ(settled.size(), 0);
    ASSERT_TRUE(settled.wait(30'000));
    EXPECT_EQ(cache.peek(url).picture.size(), QSize(64, 64));
}

TEST(PictureCache, KeepsToItsBoundDroppingTheLeastRecentlyUsed) {
    // A decoded 10x10 picture at 4 bytes a pixel takes 400 bytes, so the bound of 800 holds
    // exactly two.
    const qint64 one = QImage(QSize(10, 10), QImage::Format_ARGB32).sizeInBytes();
    test::FakeCacheScope scope(2 * one);
    PictureCache& cache = scope.cache();
    const QStringList urls{"https://h/1.png", "https://h/2.png", "https://h/3.png"};
    for (const QString& url : urls.first(2)) {
        cache.request(url);
        scope.fetcher->answer(url, test::pngOf({10, 10}));
    }
    EXPECT_EQ(cache.bytesUsed(), 2 * one);
    cache.request(urls[0]); // used again: 2 is now the oldest
    cache.request(urls[2]);
    // The third would make 1200 bytes, so the cache drops urls[1], used longest ago.
    scope.fetcher->answer(urls[2], test::pngOf({10, 10}));
    EXPECT_EQ(cache.pictureCount(), 2);
    EXPECT_EQ(cache.bytesUsed(), 2 * one);
    EXPECT_EQ(cache.peek(urls[0]).status, Status::Ready);
    EXPECT_EQ(cache.peek(urls[1]).status, Status::Loading); // dropped: would be fetched again
    EXPECT_EQ(cache.peek(urls[2]).status, Status::Ready);

    // One picture above the bound still reaches whoever waits for it.
    cache.request(QStringLiteral("https://h/big.png"));
    scope.fetcher->answer(QStringLiteral("https://h/big.png"), test::pngOf({40, 40}));
    // At 4 bytes a pixel 40x40 takes 6400 bytes, far over 800: the others go, and the newest stays
    // although it alone exceeds the bound.
    EXPECT_EQ(cache.pictureCount(), 1);
    EXPECT_EQ(cache.peek(QStringLiteral("https://h/big.png")).status, Status::Ready);
}

TEST(PictureCache, LargePicturesAreScaledDownWhenDecoded) {
    test::FakeCacheScope scope;
    const QString url = QStringLiteral("https://h/huge.png");
    scope.cache().request(url);
    // Both sides are halved, since the longer one is twice kMaxSide: the proportions stay and 100
    // becomes 50.
    scope.fetcher->answer(url, test::pngOf({PictureCache::kMaxSide * 2, 100}));
    EXPECT_EQ(scope.cache().peek(url).picture.size(), QSize(PictureCache::kMaxSide, 50));
}

// After a save changed what stands behind a URL, the next request must fetch it again, whether the
// picture was ready or had failed; nothing else in the cache moves.
TEST(PictureCache, AnEvictedUrlIsFetchedAgain) {
    const qint64 one = QImage(QSize(10, 10), QImage::Format_ARGB32).sizeInBytes();
    test::FakeCacheScope scope(2 * one);
    PictureCache& cache = scope.cache();
    const QString ready = QStringLiteral("https://h/Images/ready.png");
    const QString kept = QStringLiteral("https://h/Images/kept.png");
    const QString failed = QStringLiteral("https://h/Images/failed.png");
    for (const QString& url : {ready, kept}) {
        cache.request(url);
        scope.fetcher->answer(url, test::pngOf({10, 10}));
    }
    cache.request(failed);
    scope.fetcher->fail(failed);
    ASSERT_EQ(cache.request(failed).status, Status::Failed);

    QSignalSpy evicted(&cache, &PictureCache::evicted);
    cache.evict(ready);
    cache.evict(failed);
    cache.evict(QString());
    cache.evict(QStringLiteral("https://h/Images/never-seen.png"));
    // Each call is announced, even for the empty URL and for one the cache never saw.
    ASSERT_EQ(evicted.size(), 4);
    EXPECT_EQ(evicted[0][0].toString(), ready);
    EXPECT_EQ(evicted[2][0].toString(), QString());
    EXPECT_EQ(cache.pictureCount(), 1);
    EXPECT_EQ(cache.bytesUsed(), one);
    EXPECT_EQ(cache.peek(kept).status, Status::Ready);

    EXPECT_EQ(cache.request(ready).status, Status::Loading);
    EXPECT_EQ(cache.request(failed).status, Status::Loading);
    // Evicting starts no fetch: the first three entries come from the setup, the last two from the
    // requests just above.
    EXPECT_EQ(scope.fetcher->asked, (QStringList{ready, kept, failed, ready, failed}));

    // The order of use stays whole: the bound still drops the oldest.
    scope.fetcher->answer(ready, test::pngOf({10, 10}));
    // `kept` and `ready` already fill the bound, so this third picture pushes out `kept`, the
    // oldest.
    scope.fetcher->answer(failed, test::pngOf({10, 10}));
    EXPECT_EQ(cache.pictureCount(), 2);
    EXPECT_EQ(cache.peek(kept).status, Status::Loading);
    EXPECT_EQ(cache.peek(failed).status, Status::Ready);
}

} // namespace
} // namespace qv
