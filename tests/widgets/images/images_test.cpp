#include "core/logging/app_log_notifier.h"
#include "core/logging/app_logger.h"
#include "core/settings/box_names.h"
#include "fake_image_fetcher.h"
#include "plain_http_server.h"
#include "standin_backend/standin_images.h"
#include "support/driven_clock.h"
#include "support/run_task.h"
#include "support/standin_fixture.h"
#include "widgets/images/network_image_fetcher.h"
#include "widgets/images/network_picture.h"
#include "widgets/images/photo_pager.h"
#include "widgets/images/photo_viewer_popup.h"
#include "widgets/images/qv_photo_gallery.h"
#include "widgets/images/zoomable_picture.h"
#include "widgets/navigation/root_window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace qv {
namespace {

using test::waitUntil;
using namespace std::chrono_literals;

// The picture cache over real HTTPS to the stand-in.
class NetworkPictureTest : public test::StandinTest {
protected:
    // A new cache for every test, so a picture or a failure remembered by one test cannot answer
    // the next one's request.
    void SetUp() override {
        StandinTest::SetUp();
        PictureCache::setInstanceForTesting(
            std::make_unique<PictureCache>(std::make_unique<NetworkImageFetcher>()));
    }
    void TearDown() override {
        PictureCache::setInstanceForTesting(nullptr);
        StandinTest::TearDown();
    }
    // Both values go in with one call to arg(), so a percent sign in the name is not taken for
    // another place marker.
    QString urlOf(const QString& name) const {
        return QStringLiteral("https://%1/Images/%2").arg(backend->endpointAddress(), name);
    }
    // Counts the finished answers and the held ones alike, since it looks at the requests
    // received. Each comparison adds 0 or 1.
    qsizetype getsOf(const QString& name) const {
        qsizetype n = 0;
        for (const auto& r : backend->requests()) {
            n += r.method == "GET" && r.path == "/Images/" + name;
        }
        return n;
    }
};

TEST_F(NetworkPictureTest, PlaceholdersWithoutRequestsForEmptyAndForeignUrls) {
    // The file and qrc addresses are refused by their scheme: the widget is Broken as soon as it
    // is constructed, with no wait in between.
    const struct {
        const char* url;
        PictureShown shown;
    } cases[] = {
        {"", PictureShown::NoPicture},
        {"file:///etc/hostname", PictureShown::Broken},
        {"qrc:/assets/images/bgtest.jpg", PictureShown::Broken},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        QvImageFromUrl picture(QString::fromUtf8(c.url));
        EXPECT_EQ(picture.shown(), c.shown);
        EXPECT_FALSE(picture.findChild<QWidget*>("pictureSpinner")->isVisible());
    }
    // Lets queued work run first, so that a request started late would still be counted.
    QApplication::processEvents();
    EXPECT_EQ(backend->requestCount(), 0);
}

TEST_F(NetworkPictureTest, OneGetForTwoElementsSpinnerWhileHeldBrokenOn404) {
    // The reply is held until it is released, which keeps the loading state in place long enough
    // to be checked.
    backend->setReplyForPath("/Images/pump.png",
                             standin::StandinImages::picture(test::pngOf({64, 48}), "pump.png").held());
    QWidget window;
    auto* first = new QvImageFromUrl(urlOf("pump.png"), &window);
    auto* second = new QvImageFromUrl(urlOf("pump.png"), &window);
    auto* missing = new QvImageFromUrl(urlOf("gone.png"), &window);
    first->setGeometry(0, 0, 56, 56);
    second->setGeometry(60, 0, 72, 72);
    missing->setGeometry(140, 0, 50, 50);
    // The spinner's visibility depends on its parents, so the window has to be on the screen for
    // the checks below to mean anything.
    window.show();
    ASSERT_TRUE(waitUntil([&] { return backend->heldCount() == 1; }, std::chrono::seconds(20)));
    EXPECT_EQ(first->shown(), PictureShown::Loading);
    EXPECT_TRUE(first->findChild<QWidget*>("pictureSpinner")->isVisible());
    backend->releaseHeld();
    ASSERT_TRUE(waitUntil([&] { return second->shown() == PictureShown::Picture; }, std::chrono::seconds(20)));
    // No second wait is needed: the one arrival serves both elements, and the first has its
    // picture by the time the second one shows it.
    EXPECT_EQ(first->shown(), PictureShown::Picture);
    EXPECT_FALSE(first->findChild<QWidget*>("pictureSpinner")->isVisible());
    EXPECT_EQ(getsOf("pump.png"), 1);
    ASSERT_TRUE(waitUntil([&] { return missing->shown() == PictureShown::Broken; }, std::chrono::seconds(20)));

    QvImageFromUrl later(urlOf("pump.png")); // already fetched: shown at once, not asked again
    EXPECT_EQ(later.shown(), PictureShown::Picture);
    EXPECT_EQ(getsOf("pump.png"), 1);
}

// A picture the server holds back fails once nothing has moved for 30 s, not a millisecond before.
TEST_F(NetworkPictureTest, AHeldPictureFailsOnceNothingMovedForItsStallTime) {
    // The clock is set up before the fetcher, so the stall time runs on driven time and the test
    // need not wait 30 real seconds.
    test::DrivenClock clock;
    backend->setReplyForPath("/Images/pump.png",
                             standin::StandinImages::picture(test::pngOf({64, 48}), "pump.png").held());
    NetworkImageFetcher fetcher;
    QSignalSpy fetched(&fetcher, &ImageFetcher::fetched);
    fetcher.fetch(urlOf("pump.png"));
    ASSERT_TRUE(waitUntil([&] { return backend->heldCount() == 1; }, 20s));
    clock.advance(29'999ms);
    // A failure that came too early would be delivered here, at 29,999 ms, and counted by the next
    // line.
    QCoreApplication::processEvents();
    EXPECT_EQ(fetched.count(), 0);
    clock.advance(1ms);
    ASSERT_TRUE(waitUntil([&] { return fetched.count() == 1; }, 20s));
    // The signal carries the address, the bytes and whether the download succeeded, in this order.
    EXPECT_EQ(fetched[0][0].toString(), urlOf("pump.png"));
    EXPECT_FALSE(fetched[0][2].toBool());
}

// Peak resident memory of this process in KiB (VmHWM), reset to the current size first when asked.
qint64 peakResidentKiB(bool reset = false) {
    if (reset) {
        QFile refs(QStringLiteral("/proc/self/clear_refs"));
        if (refs.open(QIODevice::WriteOnly)) {
            // On Linux, writing 5 resets the peak to the present resident size. If the file cannot
            // be opened, the old peak stays.
            refs.write("5");
        }
    }
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:")) {
            // A line such as "VmHWM:   123456 kB" loses its six-character label and the blanks,
            // and the part before the next blank gives 123456. When the line is not found, the
            // function returns 0.
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
        }
    }
    return 0;
}

// The cache over Qt Network to a plain-HTTP server on loopback.
class PlainHttpPictureTest : public ::testing::Test {
protected:
    // The log is emptied before and after each test, so the entries a test counts are its own.
    void SetUp() override {
        AppLogger::resetInstanceForTesting();
        PictureCache::setInstanceForTesting(
            std::make_unique<PictureCache>(std::make_unique<NetworkImageFetcher>()));
    }
    void TearDown() override {
        PictureCache::setInstanceForTesting(nullptr);
        AppLogger::resetInstanceForTesting();
    }
    // The path is filled in last, so percent signs in it are not read as place markers.
    QString urlOf(const QString& path) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(server.port()).arg(path); }

    // Being a member, the server outlives TearDown(), so it is still there while the cache and its
    // fetcher are taken down.
    test::PlainHttpServer server;
};

TEST_F(PlainHttpPictureTest, AHugeAnswerStopsAtTheBoundShowsBrokenAndIsLoggedOnce) {
    constexpr qint64 kHuge = 400LL * 1024 * 1024;
    // Run once with the length announced and once without, where the size shows only as the bytes
    // come in.
    for (const bool announced : {true, false}) {
        SCOPED_TRACE(announced ? "with its length" : "without a length");
        AppLogger::resetInstanceForTesting();
        // Each pass needs its own path: the cache is shared by both, and it does not ask again for
        // a picture that was refused for its size.
        const QByteArray path = announced ? "/Images/huge.jpg" : "/Images/endless.jpg";
        server.serveGenerated(path, kHuge, announced);
        server.bodyBytesSent = 0;
        // Resets the peak first, so that the later reading covers this download and not an
        // earlier, larger one.
        const qint64 before = peakResidentKiB(true);
        QvImageFromUrl picture(urlOf(QString::fromLatin1(path)));
        QElapsedTimer clock;
        clock.start();
        qint64 last = 0;
        qint64 longestGap = 0;
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, [&] {
            // The timer runs on the UI thread, so a blocked event loop shows as a long gap between
            // two ticks. Ticks at 40 ms and 2,540 ms, for instance, would give 2,500 and exceed
            // the 2,000 allowed below.
            longestGap = std::max(longestGap, clock.elapsed() - last);
            last = clock.elapsed();
        });
        tick.start(10);
        ASSERT_TRUE(waitUntil([&] { return picture.shown() == PictureShown::Broken; }, std::chrono::seconds(90)));
        // The server runs in this process and copies what it sends into its socket's buffers (kept
        // resident a while by the sanitizers): that much of the growth is not the client's.
        const qint64 grownBytes = (peakResidentKiB() - before) * 1024 - server.bodyBytesSent;
        EXPECT_LT(grownBytes, NetworkImageFetcher::kMaxPictureBytes);
        // A quarter of 400 MiB is 100 MiB. That is above the 32 MiB limit because the server can
        // push more into the socket's buffers before it notices that the client has stopped.
        EXPECT_LT(server.bodyBytesSent, kHuge / 4);
        EXPECT_LT(longestGap, 2000) << "the UI thread stalled";

        QStringList stopped;
        // Picks out the one kind of message and compares the whole list, so a second entry would
        // fail the test just as a missing one would.
        for (const AppLogEntry& entry : AppLogNotifier::instance().entries()) {
            if (entry.message.startsWith(QLatin1String("Picture download stopped"))) {
                stopped << entry.message;
            }
        }
        EXPECT_EQ(stopped, QStringList{"Picture download stopped: larger than 32 MiB"});
    }
}

// A download that keeps moving, however slowly, is stopped 60 s after it began, not a millisecond
// before, and the log says why; each byte starts the 30-s stall wait again.
TEST_F(PlainHttpPictureTest, ADownloadThatKeepsMovingStopsAtItsWholeTime) {
    test::DrivenClock clock;
    server.serveDripping("/Images/slow.jpg", 1000);
    NetworkImageFetcher fetcher;
    QSignalSpy fetched(&fetcher, &ImageFetcher::fetched);
    fetcher.fetch(urlOf(QStringLiteral("/Images/slow.jpg")));
    // The request has to reach the server before the clock moves; otherwise the first wait could
    // pass with no connection to drip into.
    ASSERT_TRUE(waitUntil([&] { return server.paths.size() == 1; }, 20s));
    clock.advance(29s);
    EXPECT_EQ(clock.untilNext(), 1000); // the stall wait, started with the download
    server.drip();
    ASSERT_TRUE(waitUntil([&] { return clock.untilNext() == 30'000; }, 20s)); // stall again from 29 s
    // This brings the time to 58 s. The next byte moves the stall limit to 88 s, so the limit for
    // the whole download, 2 s away, becomes the nearest.
    clock.advance(29s);
    server.drip();
    ASSERT_TRUE(waitUntil([&] { return clock.untilNext() == 2000; }, 20s)); // now the whole, at 60 s
    // 58 s + 1,999 ms is 59,999 ms, one short of the limit.
    clock.advance(1999ms);
    QCoreApplication::processEvents();
    EXPECT_EQ(fetched.count(), 0);
    clock.advance(1ms);
    ASSERT_TRUE(waitUntil([&] { return fetched.count() == 1; }, 20s));
    EXPECT_FALSE(fetched[0][2].toBool());
    QStringList stopped;
    for (const AppLogEntry& entry : AppLogNotifier::instance().entries()) {
        if (entry.message.startsWith(QLatin1String("Picture download stopped"))) {
            stopped << entry.message;
        }
    }
    EXPECT_EQ(stopped, QStringList{"Picture download stopped: took longer than 60 s"});
}

// A picture refused for its size would be refused again: it is asked for once in the run, however
// often its list is shown, while other failures are tried again after their minute.
TEST_F(PlainHttpPictureTest, APictureTooLargeIsAskedForOnceInTheRun) {
    qint64 now = 1'000;
    // The cache reads this variable whenever it asks for the time, so adding to it lets a minute
    // pass without waiting.
    PictureCache::instance().setClockForTesting([&now] { return now; });
    server.serveGenerated("/Images/poster.jpg", 40LL * 1024 * 1024);
    for (int showing = 0; showing < 3; ++showing) {
        SCOPED_TRACE(showing);
        // The widget lives for one turn of the loop, so each turn is a new showing that has to ask
        // the cache again.
        QvImageFromUrl picture(urlOf(QStringLiteral("/Images/poster.jpg")));
        ASSERT_TRUE(waitUntil([&] { return picture.shown() == PictureShown::Broken; }, std::chrono::seconds(90)));
        // One second more than the cache remembers an ordinary failure, so only the refusal for
        // size can still hold back the next request.
        now += PictureCache::kFailureMemory.count() + 1'000;
    }
    EXPECT_EQ(server.paths, QList<QByteArray>{"/Images/poster.jpg"});

    // A missing picture is asked for again once its minute has passed.
    for (int showing = 0; showing < 2; ++showing) {
        QvImageFromUrl picture(urlOf(QStringLiteral("/Images/missing.jpg")));
        ASSERT_TRUE(waitUntil([&] { return picture.shown() == PictureShown::Broken; }, std::chrono::seconds(30)));
        now += PictureCache::kFailureMemory.count() + 1'000;
    }
    // One request for each showing: the first failure has expired by the time the second widget is
    // built.
    EXPECT_EQ(server.paths.count("/Images/missing.jpg"), 2);
}

TEST_F(PlainHttpPictureTest, NamesWithBlanksAndSignsAreRequestedPercentEncoded) {
    const QByteArray png = test::pngOf({30, 20});
    const struct {
        const char* path;
        const char* onTheWire;
    } cases[] = {
        {"/Images/Pump 1.jpg", "/Images/Pump%201.jpg"},
        {"/Images/a|b{c}.png", "/Images/a%7Cb%7Bc%7D.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // The reply is stored under the encoded path, so a request sent in any other spelling
        // would not find the picture.
        server.serve(c.onTheWire, png);
        QvImageFromUrl picture(urlOf(QString::fromUtf8(c.path)));
        // Waits for loading to end, not for the picture, so a failure shows up at once in the next
        // check and not as a timeout.
        ASSERT_TRUE(waitUntil([&] { return picture.shown() != PictureShown::Loading; }, std::chrono::seconds(30)));
        EXPECT_EQ(picture.shown(), PictureShown::Picture);
        EXPECT_EQ(server.paths.value(server.paths.size() - 1), QByteArray(c.onTheWire));
    }
}

// Shows galleries in a real root window over a fake fetcher. The server address is stored before
// any gallery is built, because the fallback picture's address is made from it.
class GalleryTest : public test::AppBoxesTest {
protected:
    void SetUp() override {
        AppBoxesTest::SetUp();
        box(kBoxGeneralSettings).put(QStringLiteral("endpointIpAddress"), QStringLiteral("10.1.2.3:8443"));
        scope = std::make_unique<test::FakeCacheScope>();
        root = std::make_unique<RootWindow>();
        root->resize(900, 700);
    }
    void TearDown() override {
        // The widgets go first, then the ones waiting in deleteLater(), and the cache last, so
        // that no picture widget is destroyed after the cache it uses.
        root.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        scope.reset();
        AppBoxesTest::TearDown();
    }
    // The navigator gets the gallery and the window is shown, since the counter and the borders
    // can be checked only on visible widgets. Calling it again puts another gallery on top.
    QvPhotoGallery* show(QList<EMImageModel> images) {
        auto* gallery = new QvPhotoGallery(std::move(images));
        root->navigator().push(gallery, QStringLiteral("/"), PageTransition::none());
        root->show();
        return gallery;
    }
    static QList<EMImageModel> imagesNamed(const QStringList& names) {
        QList<EMImageModel> out;
        for (const QString& name : names) {
            // The host "h" is never contacted: the fake fetcher only notes the address and waits
            // for the test's answer.
            out << EMImageModel::empty().copyWith({.imageThumbURL = "https://h/Images/" + name});
        }
        return out;
    }
    // Empty when there is no counter or it is hidden, so a comparison with a text such as "1 / 4"
    // also proves that it can be seen.
    static QString counterOf(QvPhotoGallery* g) {
        auto* counter = g->findChild<QLabel*>("galleryCounter");
        return counter && counter->isVisible() ? counter->text() : QString();
    }
    static QList<QWidget*> thumbnailsOf(QvPhotoGallery* g) {
        return g->findChildren<QWidget*>("galleryThumbnail");
    }
    // The border a person sees on each thumbnail: orange marks the current one.
    static QList<bool> orangeBorders(QvPhotoGallery* g) {
        QList<bool> out;
        for (QWidget* thumb : thumbnailsOf(g)) {
            // The thumbnail is rendered and its top left pixel read, which lies on the border.
            // This checks what is painted and not a flag, and the colour has to match exactly.
            out << (thumb->grab().toImage().pixelColor(0, 0) == QColor(255, 152, 0));
        }
        return out;
    }

    static void saveScreenshot(QWidget& w, const char* name) {
        const QString dir = qEnvironmentVariable("QV_SCREENSHOT_DIR");
        if (!dir.isEmpty()) {
            w.grab().save(dir + QLatin1Char('/') + QLatin1String(name));
        }
    }

    // Members are destroyed in reverse order, so the window would go before the cache even without
    // TearDown().
    std::unique_ptr<test::FakeCacheScope> scope;
    std::unique_ptr<RootWindow> root;
};

TEST_F(GalleryTest, NoImagesShowTheServersFallbackOnePageNoCounterNoStrip) {
    for (const bool empty : {true, false}) {
        SCOPED_TRACE(empty ? "no images" : "one image");
        QvPhotoGallery* g = show(empty ? QList<EMImageModel>{} : imagesNamed({"one.png"}));
        ASSERT_EQ(g->pager()->count(), 1);
        // The fallback takes its host and port from the setting stored in SetUp().
        EXPECT_EQ(g->pager()->page(0)->imageUrl(),
                  empty ? "http://10.1.2.3:8443/Images/noimageavailable.jpg" : "https://h/Images/one.png");
        EXPECT_EQ(g->findChild<QLabel*>("galleryCounter"), nullptr);
        EXPECT_EQ(g->findChild<QScrollArea*>("galleryThumbnails"), nullptr);
        EXPECT_EQ(g->width(), QvPhotoGallery::kSide);
    }
}

TEST_F(GalleryTest, CounterAndThumbnailsFollowTheCurrentPicture) {
    QList<EMImageModel> images = imagesNamed({"a.png", "b.png", "c.png", "d.png"});
    // The fourth image loses its address, to show that one missing picture leaves the others and
    // the count of four intact.
    images[3].imageThumbURL.reset();
    QvPhotoGallery* g = show(images);
    for (const char* name : {"a.png", "b.png", "c.png"}) {
        // Returns only once the cache has settled the address, so the pictures are decoded before
        // the borders and sizes are looked at.
        scope->fetcher->answer(QStringLiteral("https://h/Images/") + name, test::pngOf({120, 80}));
    }
    EXPECT_EQ(counterOf(g), "1 / 4");
    const auto thumbs = thumbnailsOf(g);
    ASSERT_EQ(thumbs.size(), 4);
    EXPECT_EQ(thumbs[0]->size(), QSize(60, 60));
    EXPECT_EQ(orangeBorders(g), (QList<bool>{true, false, false, false}));
    // No URL: broken on its page and its thumbnail, and nothing asked for it.
    EXPECT_EQ(g->pager()->page(3)->shown(), PictureShown::Broken);
    EXPECT_EQ(thumbs[3]->findChild<NetworkPicture*>()->shown(), PictureShown::Broken);
    // Pages and thumbnails show the same addresses, yet each is asked for once: three addresses,
    // three requests.
    EXPECT_EQ(scope->fetcher->asked.size(), 3);

    // The click starts a movement and does not jump, so the counter and the border are checked
    // only after it has arrived. The index is 2 while the counter, which starts from one, says 3.
    QTest::mouseClick(thumbs[2], Qt::LeftButton);
    EXPECT_TRUE(g->pager()->isMoving());
    ASSERT_TRUE(waitUntil([&] { return counterOf(g) == "3 / 4"; }));
    EXPECT_EQ(g->currentIndex(), 2);
    EXPECT_EQ(orangeBorders(g), (QList<bool>{false, false, true, false}));
    saveScreenshot(*g, "photo_gallery.png");
}

TEST_F(GalleryTest, ViewerFillsTheWindowInBlackAndLeavesTheGalleryOnTheLastPicture) {
    QvPhotoGallery* g = show(imagesNamed({"a.png", "b.png", "c.png", "d.png"}));
    // A jump takes effect at once, so the counter can be read without a wait.
    g->pager()->jumpToPage(1);
    EXPECT_EQ(counterOf(g), "2 / 4");
    QTest::mouseClick(g->pager(), Qt::LeftButton, {}, QPoint(150, 150)); // a tap opens the viewer
    PhotoViewerPopup* viewer = g->viewer();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->geometry(), root->rect());
    EXPECT_EQ(viewer->pager()->geometry(), root->rect());
    EXPECT_EQ(viewer->pager()->currentIndex(), 1);
    // The corner pixel is read near the bottom edge, away from the middle of the page, so it shows
    // the background.
    EXPECT_EQ(viewer->grab().toImage().pixelColor(5, root->height() - 5), QColor(Qt::black));
    QTest::keyClick(viewer->pager(), Qt::Key_Right);
    // Waits for the gallery to follow before the next key, so that the second step starts from
    // picture 2 and ends on 3.
    ASSERT_TRUE(waitUntil([&] { return g->currentIndex() == 2; }));
    QTest::keyClick(viewer->pager(), Qt::Key_Right);
    ASSERT_TRUE(waitUntil([&] { return g->currentIndex() == 3; }));
    EXPECT_EQ(g->pager()->currentIndex(), 3); // moved along at once
    QTest::keyClick(viewer->pager(), Qt::Key_Escape);
    // The viewer is gone as soon as Escape has been handled, and the gallery keeps the index it
    // was moved to.
    EXPECT_EQ(g->viewer(), nullptr);
    EXPECT_EQ(counterOf(g), "4 / 4");
}

TEST_F(GalleryTest, PagesZoomBetweenContainedAndJustPastCoveringAndDragsSwipeOnlyWhenWhole) {
    QvPhotoGallery* g = show(imagesNamed({"wide.png", "b.png"}));
    // The scale limits depend on the picture's size, so it has to be loaded first. For 200 × 100
    // on a 300 × 300 page, containing gives min(300/200, 300/100) = 1.5 and covering gives 3.
    scope->fetcher->answer("https://h/Images/wide.png", test::pngOf({200, 100}));
    ZoomablePicture* page = g->pager()->page(0);
    ASSERT_EQ(page->size(), QSize(300, 300));
    EXPECT_DOUBLE_EQ(page->scale(), 1.5); // contained: 300 wide
    // The factor is far too large on purpose: 1.5 × 100 is cut to the upper limit, 1.1 × 3 = 3.3.
    // The tiny factor below is cut to the lower limit in the same way.
    page->zoomBy(100, {150, 150});
    EXPECT_DOUBLE_EQ(page->scale(), 3.3); // 1.1 x covering (300 high)
    page->zoomBy(0.001, {150, 150});
    EXPECT_DOUBLE_EQ(page->scale(), 1.5);

    // Presses at x = 200, moves half the way and then all of it, and releases. A drag of -150
    // therefore passes 125 and ends at 50, still inside the page.
    const auto drag = [](QWidget* w, int dx) {
        const QPoint from(200, 150);
        QTest::mousePress(w, Qt::LeftButton, {}, from);
        for (const int step : {dx / 2, dx}) {
            const QPointF at = from + QPoint(step, 0);
            // The move is built by hand so that it says the left button is held, which is what
            // makes it a drag.
            QMouseEvent move(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, {});
            QApplication::sendEvent(w, &move);
        }
        QTest::mouseRelease(w, Qt::LeftButton, {}, from + QPoint(dx, 0));
    };
    // An angle of 480 is four notches of an ordinary wheel, at 120 each; turned forward, they zoom
    // in.
    QWheelEvent wheel({150, 150}, page->mapToGlobal(QPointF(150, 150)), {}, {0, 480}, Qt::NoButton, {},
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(page, &wheel);
    ASSERT_GT(page->scale(), 1.5);
    const QPointF before = page->pictureCentre();
    drag(page, -60); // zoomed: pans the picture, stays on the page
    EXPECT_NE(page->pictureCentre(), before);
    EXPECT_FALSE(g->pager()->isMoving());
    EXPECT_EQ(g->currentIndex(), 0);

    // Back to the contained scale, where there is nothing to pan, so the same kind of drag now
    // belongs to the pager.
    page->resetZoom();
    drag(page, -150); // whole: the drag swipes to the next picture
    ASSERT_TRUE(waitUntil([&] { return g->currentIndex() == 1; }));
    EXPECT_EQ(counterOf(g), "2 / 2");
}

} // namespace
} // namespace qv
