// The picture cache as rows of a long list use it: every row of 10,000 paints its 56-px thumbnail
// from the cache while the list scrolls from top to bottom. And camera-size photos arriving at
// once: the longest time the UI thread went without turning its event loop while they decode.
#include "widgets/images/image_fetcher.h"
#include "widgets/images/picture_cache.h"
#include "widgets/images/picture_painting.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include "ui_gap.h"

namespace {

constexpr int kRows = 10'000;
constexpr int kThumb = 56;

// Answers every URL at once with the same small PNG, as a warm server would.
class InstantFetcher : public qv::ImageFetcher {
public:
    explicit InstantFetcher(QByteArray png) : png_(std::move(png)) {}
    void fetch(const QString& url) override { pending_ << url; }
    void flush() {
        for (const QString& url : std::exchange(pending_, {})) {
            emit fetched(url, png_, true);
        }
    }

private:
    QByteArray png_;
    QStringList pending_;
};

QByteArray thumbnailPng(int side) {
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(QColor(180, 90, 40));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QString rowUrl(int row, int distinct) {
    return QStringLiteral("https://plant/Images/p%1.png").arg(row % distinct);
}

// Scrolling 10,000 rows whose pictures are all in the cache: one paint per row into a row buffer.
// The argument is how many distinct pictures the rows show (all of them fit in the bound).
void BM_ScrollTenThousandCachedThumbnails(benchmark::State& state) {
    const int distinct = static_cast<int>(state.range(0));
    auto owned = std::make_unique<InstantFetcher>(thumbnailPng(kThumb));
    InstantFetcher* fetcher = owned.get();
    qv::PictureCache::setInstanceForTesting(std::make_unique<qv::PictureCache>(std::move(owned)));
    qv::PictureCache& cache = qv::PictureCache::instance();
    for (int row = 0; row < distinct; ++row) {
        cache.request(rowUrl(row, distinct));
    }
    fetcher->flush();
    QImage rowImage(400, kThumb + 8, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&rowImage);
        for (int row = 0; row < kRows; ++row) {
            qv::paintCachedPicture(painter, QRectF(4, 4, kThumb, kThumb), rowUrl(row, distinct), qv::PictureFit::Cover);
        }
    }
    state.counters["rows/s"] = benchmark::Counter(double(kRows) * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["missed"] = double(distinct - cache.pictureCount());
    state.counters["cacheMiB"] = double(cache.bytesUsed()) / (1024 * 1024);
    qv::PictureCache::setInstanceForTesting(nullptr);
}
BENCHMARK(BM_ScrollTenThousandCachedThumbnails)->Arg(1)->Arg(1'000)->Unit(benchmark::kMillisecond);

// The cache filled past its bound with 10,000 distinct thumbnails: the memory it holds then.
void BM_CacheAtItsBound(benchmark::State& state) {
    const qint64 bound = state.range(0) * 1024 * 1024;
    for (auto _ : state) {
        auto owned = std::make_unique<InstantFetcher>(thumbnailPng(kThumb));
        InstantFetcher* fetcher = owned.get();
        qv::PictureCache cache(std::move(owned), bound);
        for (int row = 0; row < kRows; ++row) {
            cache.request(rowUrl(row, kRows));
            fetcher->flush();
        }
        state.counters["cacheMiB"] = double(cache.bytesUsed()) / (1024 * 1024);
        state.counters["pictures"] = double(cache.pictureCount());
    }
}
BENCHMARK(BM_CacheAtItsBound)->Arg(8)->Arg(96)->Unit(benchmark::kMillisecond)->Iterations(1);

// Twenty 4000x3000 photos (argument 0: JPEG, 1: PNG) answered together, as a gallery of a work
// order gets them; counter "ui_gap_ms" is the UI thread's longest gap until all are ready.
void BM_TwentyCameraPhotosDecode(benchmark::State& state) {
    constexpr int kPhotos = 20;
    const QByteArray photo = state.range(0) == 0 ? qv::bench::noisyPicture(4000, 3000, "JPEG", 90)
                                                 : qv::bench::noisyPicture(4000, 3000, "PNG");
    double gap = 0;
    for (auto _ : state) {
        auto owned = std::make_unique<InstantFetcher>(photo);
        InstantFetcher* fetcher = owned.get();
        qv::PictureCache cache(std::move(owned));
        int settled = 0;
        QObject::connect(&cache, &qv::PictureCache::settled, [&settled] { ++settled; });
        for (int i = 0; i < kPhotos; ++i) {
            cache.request(QStringLiteral("https://plant/Images/photo%1.jpg").arg(i));
        }
        qv::bench::runWatchingGaps([] { return true; });
        gap = std::max(gap, qv::bench::runWatchingGaps([&] {
            if (fetcher) {
                std::exchange(fetcher, nullptr)->flush();
            }
            return settled == kPhotos;
        }));
        if (cache.pictureCount() == 0) {
            state.SkipWithError("no photo was decoded");
        }
    }
    state.counters["ui_gap_ms"] = gap;
    state.counters["photo_MiB"] = double(photo.size()) / (1024 * 1024);
}
BENCHMARK(BM_TwentyCameraPhotosDecode)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
