#include "support/press_times.h"
#include "widgets/forms/press_guard.h"

#include <QPushButton>
#include <QStyleHints>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

// A window with a save button whose operation fails at once, and a panel's close button lying over
// another button: the presses come through the window system, as a person's do.
class PressGuardTest : public ::testing::Test {
protected:
    void SetUp() override {
        window.resize(400, 300);
        save->setGeometry(20, 20, 120, 40);
        under->setGeometry(20, 100, 120, 40);
        closing->setGeometry(20, 100, 120, 40); // over `under`
        QObject::connect(save, &QPushButton::clicked, [this] {
            if (guard.tryBegin()) {
                ++starts;
                guard.failed([this] { ++failures; });
            }
        });
        QObject::connect(closing, &QPushButton::clicked, [this] { closing->hide(); });
        QObject::connect(under, &QPushButton::clicked, [this] { ++underClicks; });
        window.show();
        emit QAbstractEventDispatcher::instance()->aboutToBlock();
    }
    // A press on the button made at `stamp`, handed over when the clock reads `handedOver`.
    void press(QWidget* button, qint64 stamp, qint64 handedOver) {
        clock.now = handedOver;
        pressInWindowMadeAt(window.windowHandle(), button->geometry().center(), stamp);
    }
    // The failure of the operation the last press started shows at `at`.
    void failureShows(qint64 at) {
        clock.now = at;
        const int shown = failures;
        ASSERT_TRUE(waitUntil([&] { return failures == shown + 1; }));
    }
    static qint64 interval() { return QGuiApplication::styleHints()->mouseDoubleClickInterval(); }

    TestPressClock clock{9'000'000};
    QWidget window;
    QPushButton* save = new QPushButton(QStringLiteral("Save"), &window);
    QPushButton* under = new QPushButton(QStringLiteral("Open"), &window);
    QPushButton* closing = new QPushButton(QStringLiteral("Close"), &window);
    PressGuard guard{&window};
    int starts = 0;
    int failures = 0;
    int underClicks = 0;
};

// The stamps 3 s behind our clock say nothing of when the presses were made; their differences still
// do. A double click handed over by a window busy past the interval, after the failure showed, starts
// nothing; a press stamped a second later is a new try.
TEST_F(PressGuardTest, PressesStampedWithinTheIntervalAreOneGestureHoweverLateTheyCome) {
    const qint64 t = clock.now;
    press(save, t - 3000, t);
    failureShows(t + 61);
    press(save, t - 3000 + 30, t + 61 + interval() + 100);
    press(save, t - 3000 + 60, t + 61 + interval() + 101);
    QCoreApplication::processEvents();
    EXPECT_EQ(starts, 1);
    press(save, t - 3000 + 1060, clock.now + 1000);
    EXPECT_EQ(starts, 2);
}

// Stamps that count events rather than milliseconds look like one double click forever: presses
// handed over further apart than any press may wait are apart all the same, so a retry starts.
TEST_F(PressGuardTest, PressesHandedOverFurtherApartThanAnyMayWaitAreApart) {
    const qint64 t = clock.now;
    press(save, 1, t);
    failureShows(t + 61);
    press(save, 2, t + interval() + PressClock::kLongestWait);
    EXPECT_EQ(starts, 2);
}

// The window hands the second press of a double click to the widget under the cursor as a double
// click alone. Once the first closed its panel, that press and the third never reach the button
// that lay under it; a press of its own there later does, and so does one made elsewhere at once.
TEST_F(PressGuardTest, TheLaterPressesOfADoubleClickThatClosedItsPanelReachNothingUnderIt) {
    const qint64 t = clock.now;
    press(closing, t, t);
    ASSERT_TRUE(closing->isHidden());
    const PressesReaching reachingUnder(&window, closing->geometry().center());
    press(under, t + 30, t + 30);
    press(under, t + 60, t + 60);
    EXPECT_EQ(reachingUnder.count(), 0);
    EXPECT_EQ(underClicks, 0);
    press(under, t + 60 + interval(), t + 60 + interval());
    EXPECT_GT(reachingUnder.count(), 0);
    EXPECT_EQ(underClicks, 1);

    closing->show();
    const qint64 later = t + 10'000;
    press(closing, later, later);
    ASSERT_TRUE(closing->isHidden());
    press(save, later + 30, later + 30);
    EXPECT_EQ(starts, 1);
}

} // namespace
} // namespace qv::test
