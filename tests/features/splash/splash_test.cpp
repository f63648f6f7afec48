#include "core/time/sleep_for.h"
#include "features/splash/splash_screen.h"
#include "features/splash/splash_timeline.h"
#include "support/driven_clock.h"
#include "support/run_task.h"
#include "widgets/navigation/placeholder_page.h"
#include "widgets/navigation/root_window.h"
#include "widgets/navigation/route_names.h"

#include <QCoreApplication>
#include <QPointer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

namespace qv {
namespace {

using namespace std::chrono_literals;

const BaseResult kOk{1, QStringLiteral("OK"), QString()};
const BaseResult kNoEndpoint{0, QStringLiteral("NO_ENDPOINT"),
                             QStringLiteral("Endpoint address not configured.")};

QCoro::Task<BaseResult> checkAtOnce(BaseResult result) {
    co_return result;
}

// Answers `delay` on, on the process's timers.
QCoro::Task<BaseResult> checkAfter(std::chrono::milliseconds delay, BaseResult result) {
    co_await sleepFor(delay);
    co_return result;
}

QCoro::Task<BaseResult> checkFailingAfter(std::chrono::milliseconds delay) {
    co_await sleepFor(delay);
    throw std::runtime_error("settings unreadable");
}

// A splash on a window of its own, its time and waits on the clock the test drives.
class SplashTest : public testing::Test {
protected:
    void TearDown() override { closeWindow(); }

    void openWindow() {
        root = std::make_unique<RootWindow>();
        for (const QString& name : {routes::login, routes::home, routes::loginSettings}) {
            root->routes().add(name, RouteRegistry::placeholder(name));
        }
        root->resize(1280, 720);
        root->show();
    }
    void closeWindow() {
        root.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    test::DrivenClock clock; // before the window: everything on it waits on this clock
    std::unique_ptr<RootWindow> root;
};

// The splash stays whole until its exit fade ends: then, and not a millisecond before, it hands
// over, once, to the page its check leads to. The exit fade (500 ms) starts when the hold and the
// check are both over; the hold ends 3780 ms in (the 80 ms pause, the 900 ms logo, the 2800 ms hold).
TEST_F(SplashTest, LeavesWhenTheHoldTheCheckAndTheExitFadeAreOver) {
    const struct {
        const char* name;
        std::function<QCoro::Task<BaseResult>()> check;
        QString route;
        qint64 leavesAtMs;
    } cases[] = {
        {"an address, known at once", [] { return checkAtOnce(kOk); }, routes::login, 4280},
        {"no address", [] { return checkAtOnce(kNoEndpoint); }, routes::loginSettings, 4280},
        {"a check failing at 10 ms", [] { return checkFailingAfter(10ms); }, routes::loginSettings, 4280},
        {"a check done within the hold", [] { return checkAfter(2000ms, kOk); }, routes::login, 4280},
        {"a check done as the hold ends", [] { return checkAfter(3780ms, kOk); }, routes::login, 4280},
        {"a check done a millisecond after the hold", [] { return checkAfter(3781ms, kOk); }, routes::login,
         4281},
        {"a slow check", [] { return checkAfter(5000ms, kOk); }, routes::login, 5500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openWindow();
        auto* splash = new SplashScreen(c.check());
        QStringList leavings;
        qint64 leftAtMs = -1;
        QObject::connect(splash, &SplashScreen::leaving, [&, splash](const QString& route) {
            leavings << route;
            leftAtMs = splash->elapsedMs();
        });
        // The first frame of the cross-fade: the splash faded out onto the window's ground, not black.
        QColor handOver;
        QObject::connect(&root->navigator(), &Navigator::currentChanged, root.get(), [&] {
            if (!handOver.isValid() && root->navigator().currentRoute().name == c.route) {
                handOver = root->grab().toImage().pixelColor(root->width() / 2, root->height() / 2);
            }
        });
        root->navigator().push(splash, QStringLiteral("/"), PageTransition::none());
        QPointer<SplashScreen> watch = splash;

        clock.advance(std::chrono::milliseconds(c.leavesAtMs - 1));
        QCoreApplication::processEvents();
        EXPECT_FALSE(splash->hasLeft());
        EXPECT_EQ(leavings, QStringList());
        EXPECT_EQ(root->navigator().currentPage(), splash);
        clock.advance(1ms);
        EXPECT_EQ(leavings, QStringList{c.route});
        EXPECT_EQ(leftAtMs, c.leavesAtMs);
        EXPECT_TRUE(splash->hasLeft());

        // The cross-fade to the next page runs in its own time; the splash goes at its end.
        ASSERT_TRUE(test::waitUntil([&] { return watch.isNull(); }, 10s));
        auto* page = qobject_cast<PlaceholderPage*>(root->navigator().currentPage());
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->name(), c.route);
        EXPECT_EQ(root->navigator().pageNames(), QStringList({c.route})); // the splash was replaced
        EXPECT_EQ(handOver, root->palette().color(QPalette::Window));
        EXPECT_NE(handOver, QColor(Qt::black));
        closeWindow();
    }
}

// Each part of the sequence at its own times: the logo from 80 to 980 ms, then the stagger of
// 1400 ms (the divider over its first 45 %, the product name from 30 % to 70 %, the firm line from
// 55 % to 95 %), each starting not a millisecond early and done on time.
TEST(SplashTimelineTest, EachPartRunsAtItsTimes) {
    using T = SplashTimeline;
    const struct {
        qint64 t;
        double logo, divider, name, tagline;
    } cases[] = {
        {0, 0, 0, 0, 0},     {80, 0, 0, 0, 0},    {980, 1, 0, 0, 0},
        {1400, 1, -1, 0, 0}, {1610, 1, 1, -1, 0}, {1750, 1, 1, -1, 0},
        {1960, 1, 1, 1, -1}, {2310, 1, 1, 1, 1},  {2380, 1, 1, 1, 1},
    };
    // -1: under way, neither 0 nor 1.
    const auto expectValue = [](double value, double expected, const char* part) {
        if (expected < 0) {
            EXPECT_GT(value, 0) << part;
            EXPECT_LT(value, 1) << part;
        } else {
            EXPECT_DOUBLE_EQ(value, expected) << part;
        }
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        expectValue(T::logoFade(c.t), c.logo, "logo");
        expectValue(T::dividerWidth(c.t), c.divider, "divider");
        expectValue(T::companyFade(c.t), c.name, "name");
        expectValue(T::taglineFade(c.t), c.tagline, "firm line");
    }
    // A millisecond after each start, the part is on its way.
    EXPECT_GT(T::logoFade(81), 0);
    EXPECT_GT(T::dividerWidth(981), 0);
    EXPECT_GT(T::companyFade(1401), 0);
    EXPECT_GT(T::taglineFade(1751), 0);
    EXPECT_LT(T::logoFade(979), 1);
    EXPECT_LT(T::dividerWidth(1609), 1);
    EXPECT_LT(T::companyFade(1959), 1);
    EXPECT_LT(T::taglineFade(2309), 1);

    EXPECT_DOUBLE_EQ(T::logoScale(0), 0.7);
    EXPECT_DOUBLE_EQ(T::logoScale(980), 1.0);
    EXPECT_EQ(T::exitStartMs(-1), -1);
    EXPECT_EQ(T::exitStartMs(100), 3780);
    EXPECT_EQ(T::exitStartMs(5000), 5000);
    EXPECT_DOUBLE_EQ(T::exitFade(5000, 5000), 1.0);
    EXPECT_GT(T::exitFade(5499, 5000), 0.0);
    EXPECT_DOUBLE_EQ(T::exitFade(5500, 5000), 0.0);
}

// Frames after the first draw a background painted once; it must follow the size and the colours.
TEST(SplashBackgroundTest, LaterFramesFollowTheSizeAndTheColours) {
    const auto corners = [](SplashScreen& splash) {
        const QImage frame = splash.grab().toImage();
        return QList<QColor>{frame.pixelColor(2, 2), frame.pixelColor(frame.width() - 3, 2),
                             frame.pixelColor(2, frame.height() - 3),
                             frame.pixelColor(frame.width() - 3, frame.height() - 3)};
    };
    const auto fresh = [&](QSize size, QColor primary, QColor secondary) {
        SplashScreen splash(checkAtOnce(kOk));
        splash.setColors(primary, secondary);
        splash.resize(size);
        return corners(splash);
    };
    SplashScreen splash(checkAtOnce(kOk));
    splash.setColors(QColor(0xFF1B2A3B), QColor(0xFFC0392B));
    splash.resize(400, 300);
    splash.grab(); // the first frame, painted straight
    splash.grab();
    splash.resize(900, 500);
    EXPECT_EQ(corners(splash), fresh({900, 500}, QColor(0xFF1B2A3B), QColor(0xFFC0392B)));
    splash.setColors(QColor(0xFF2E7D32), QColor(0xFFFFC107));
    EXPECT_EQ(corners(splash), fresh({900, 500}, QColor(0xFF2E7D32), QColor(0xFFFFC107)));
}

TEST_F(SplashTest, Screenshot) {
    const QString dir = qEnvironmentVariable("QV_SCREENSHOT_DIR");
    if (dir.isEmpty()) {
        GTEST_SKIP() << "set QV_SCREENSHOT_DIR to save the picture";
    }
    openWindow();
    auto* splash = new SplashScreen(checkAtOnce(kOk));
    root->navigator().push(splash, QStringLiteral("/"), PageTransition::none());
    clock.advance(3000ms); // the whole column shown, within the hold
    EXPECT_TRUE(root->grab().save(dir + QStringLiteral("/splash.png")));
}

} // namespace
} // namespace qv
