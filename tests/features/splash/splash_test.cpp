#include "features/splash/splash_screen.h"
#include "features/splash/splash_timeline.h"
#include "support/run_task.h"
#include "widgets/navigation/placeholder_page.h"
#include "widgets/navigation/root_window.h"
#include "widgets/navigation/route_names.h"

#include <QCoreApplication>
#include <QPointer>
#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>
#include <qcorotimer.h>

namespace qv {
namespace {

using namespace std::chrono_literals;

// Answers after at least `delay` (a plain sleep may end up to 5 % early on Qt's coarse timers).
QCoro::Task<BaseResult> checkAfter(std::chrono::milliseconds delay, BaseResult result) {
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < delay.count()) {
        co_await QCoro::sleepFor(std::chrono::milliseconds(delay.count() - waited.elapsed()));
    }
    co_return result;
}

const BaseResult kOk{1, QStringLiteral("OK"), QString()};
const BaseResult kNoEndpoint{0, QStringLiteral("NO_ENDPOINT"),
                             QStringLiteral("Endpoint address not configured.")};

class SplashTest : public testing::Test {
protected:
    void SetUp() override {
        root = std::make_unique<RootWindow>();
        for (const QString& name : {routes::login, routes::home, routes::loginSettings}) {
            root->routes().add(name, RouteRegistry::placeholder(name));
        }
        root->resize(1280, 720);
        root->show();
    }
    void TearDown() override {
        root.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Runs the splash to its end; returns the page shown after it and when the splash began leaving.
    QString runSplash(QCoro::Task<BaseResult> check, qint64* leftAtMs) {
        auto* splash = new SplashScreen(std::move(check));
        QObject::connect(splash, &SplashScreen::leaving,
                         [splash, leftAtMs] { *leftAtMs = splash->elapsedMs(); });
        root->navigator().push(splash, QStringLiteral("/"), PageTransition::none());
        QPointer<SplashScreen> watch = splash;
        EXPECT_TRUE(test::waitUntil([&] { return watch.isNull(); }, 10s));
        auto* page = qobject_cast<PlaceholderPage*>(root->navigator().currentPage());
        return page ? page->name() : QString();
    }

    std::unique_ptr<RootWindow> root;
};

TEST_F(SplashTest, WithAnAddressTheSignInPageFollowsAfterTheWholeSequence) {
    qint64 leftAt = -1;
    // The first frame of the cross-fade: the splash faded out onto the window's ground, not black.
    QColor handOver;
    QObject::connect(&root->navigator(), &Navigator::currentChanged, root.get(), [&] {
        if (!handOver.isValid() && root->navigator().currentRoute().name == routes::login) {
            handOver = root->grab().toImage().pixelColor(root->width() / 2, root->height() / 2);
        }
    });
    EXPECT_EQ(runSplash(checkAfter(0ms, kOk), &leftAt), routes::login);
    EXPECT_EQ(handOver, root->palette().color(QPalette::Window));
    EXPECT_NE(handOver, QColor(Qt::black));
    EXPECT_GE(leftAt, SplashTimeline::kShortestMs);
    EXPECT_LT(leftAt, SplashTimeline::kShortestMs + 1000);
    EXPECT_EQ(root->navigator().pageNames(), QStringList({routes::login})); // the splash was replaced
}

TEST_F(SplashTest, WithoutAnAddressOrWithAFailedCheckTheServerSetupPageFollows) {
    qint64 leftAt = -1;
    EXPECT_EQ(runSplash(checkAfter(0ms, kNoEndpoint), &leftAt), routes::loginSettings);
    auto failing = []() -> QCoro::Task<BaseResult> {
        co_await QCoro::sleepFor(10ms);
        throw std::runtime_error("settings unreadable");
    };
    EXPECT_EQ(runSplash(failing(), &leftAt), routes::loginSettings);
}

TEST_F(SplashTest, ASlowCheckDelaysTheExitUntilItCompletes) {
    qint64 leftAt = -1;
    EXPECT_EQ(runSplash(checkAfter(5000ms, kOk), &leftAt), routes::login);
    EXPECT_GE(leftAt, 5000 + SplashTimeline::kExitMs);
    EXPECT_LT(leftAt, 5000 + SplashTimeline::kExitMs + 1000);
}

TEST(SplashTimelineTest, TheFirmLineFollowsTheProductNameLateInTheStagger) {
    const qint64 stagger = SplashTimeline::kLogoEndMs;
    struct Case {
        double fraction;
        bool nameVisible;
        bool taglineVisible;
    };
    for (const Case& c : {Case{0.0, false, false}, Case{0.29, false, false}, Case{0.31, true, false},
                          Case{0.54, true, false}, Case{0.56, true, true}, Case{1.0, true, true}}) {
        const qint64 t = stagger + static_cast<qint64>(c.fraction * SplashTimeline::kStaggerMs);
        EXPECT_EQ(SplashTimeline::companyFade(t) > 0, c.nameVisible) << c.fraction;
        EXPECT_EQ(SplashTimeline::taglineFade(t) > 0, c.taglineVisible) << c.fraction;
    }
    EXPECT_DOUBLE_EQ(SplashTimeline::dividerWidth(stagger + SplashTimeline::kStaggerMs * 45 / 100), 1.0);
    EXPECT_DOUBLE_EQ(SplashTimeline::logoScale(0), 0.7);
    EXPECT_DOUBLE_EQ(SplashTimeline::logoScale(SplashTimeline::kLogoEndMs), 1.0);
    EXPECT_EQ(SplashTimeline::exitStartMs(-1), -1);
    EXPECT_EQ(SplashTimeline::exitStartMs(100), SplashTimeline::kHoldEndMs);
    EXPECT_EQ(SplashTimeline::exitStartMs(5000), 5000);
    EXPECT_DOUBLE_EQ(SplashTimeline::exitFade(5500, 5000), 0.0);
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
        SplashScreen splash(checkAfter(0ms, kOk));
        splash.setColors(primary, secondary);
        splash.resize(size);
        return corners(splash);
    };
    SplashScreen splash(checkAfter(0ms, kOk));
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
    auto* splash = new SplashScreen(checkAfter(0ms, kOk));
    root->navigator().push(splash, QStringLiteral("/"), PageTransition::none());
    test::waitUntil([] { return false; }, 3000ms);
    EXPECT_TRUE(root->grab().save(dir + QStringLiteral("/splash.png")));
    QPointer<SplashScreen> watch = splash;
    EXPECT_TRUE(test::waitUntil([&] { return watch.isNull(); }, 10s));
}

} // namespace
} // namespace qv
