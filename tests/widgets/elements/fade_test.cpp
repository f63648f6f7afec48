/*
 * Watches a layer fade out and in again, checking what holds at the start, on the way and at the
 * end. setShown() starts a run or, with false as its second argument, jumps to the end; the tests
 * then wait until the layer is still. Input is refused from the start of a fade-out, whereas the
 * layer is hidden only at its end.
 */
#include "support/run_task.h"
#include "widgets/elements/fade.h"

#include <QGraphicsOpacityEffect>
#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace qv {
namespace {

// The order of the members matters: layer is built on window, and fade on layer.
struct Faded {
    QWidget window;
    QWidget* layer = new QWidget(&window);
    Fade* fade = new Fade(layer, 160);
    Faded() {
        window.resize(200, 100);
        window.show();
    }
    // Finished means more than a stopped animation: the opacity effect must also be gone from the
    // layer.
    bool still() const { return !fade->isRunning() && layer->graphicsEffect() == nullptr; }
};

// A layer on its way out takes no keyboard focus: what had it loses it, Tab passes it by, and once it
// is back it takes the focus again.
TEST(Fade, ALayerFadingOutTakesNoKeyboardFocus) {
    Faded f;
    auto* field = new QLineEdit(f.layer);
    auto* other = new QLineEdit(&f.window);
    other->move(0, 60);
    field->show();
    other->show();
    f.window.activateWindow();
    // A widget has focus only in an active window. Without this wait the checks for lost focus
    // would pass for the wrong reason.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.window));
    field->setFocus();
    ASSERT_TRUE(test::waitUntil([&] { return field->hasFocus(); }));
    f.fade->setShown(false);
    ASSERT_TRUE(f.fade->isRunning());
    EXPECT_FALSE(field->hasFocus());
    // Asking for the focus outright must fail as well while the layer fades.
    field->setFocus();
    EXPECT_FALSE(field->hasFocus());
    ASSERT_TRUE(test::waitUntil([&] { return f.still(); }));
    // Jumps straight to shown, so the focus is tested without another fade in between.
    f.fade->setShown(true, false);
    field->setFocus();
    EXPECT_TRUE(test::waitUntil([&] { return field->hasFocus(); }));
}

TEST(Fade, HidesAtTheEndTakingNoClicksFromTheStart) {
    Faded f;
    f.fade->setShown(false);
    EXPECT_TRUE(f.layer->isVisible()); // still fading
    EXPECT_TRUE(f.layer->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_NE(qobject_cast<QGraphicsOpacityEffect*>(f.layer->graphicsEffect()), nullptr);
    ASSERT_TRUE(test::waitUntil([&] { return f.still(); }));
    EXPECT_FALSE(f.layer->isVisible());
    EXPECT_EQ(f.fade->opacity(), 0.0);

    f.fade->setShown(true);
    EXPECT_TRUE(f.layer->isVisible()); // at once, from transparent
    EXPECT_FALSE(f.layer->testAttribute(Qt::WA_TransparentForMouseEvents));
    // The layer is visible again, but its opacity still has to climb to 1.
    EXPECT_LT(f.fade->opacity(), 1.0);
    ASSERT_TRUE(test::waitUntil([&] { return f.still(); }));
    EXPECT_TRUE(f.layer->isVisible());
    EXPECT_EQ(f.fade->opacity(), 1.0);
}

TEST(Fade, TurnsBackFromTheOpacityReachedAndJumpsWhenAsked) {
    Faded f;
    f.fade->setShown(false);
    // Waits until the fade is clearly under way, so that turning back starts from a value between
    // 0 and 1.
    ASSERT_TRUE(test::waitUntil([&] { return f.fade->opacity() < 0.9; }));
    const qreal reached = f.fade->opacity();
    f.fade->setShown(true);
    // The margin allows a small step: from 0.85 the result may be 0.80, but a fade-in that started
    // over at 0 would fail.
    EXPECT_GE(f.fade->opacity(), reached - 0.05);
    EXPECT_TRUE(f.fade->isRunning());
    ASSERT_TRUE(test::waitUntil([&] { return f.still(); }));
    EXPECT_TRUE(f.layer->isVisible());

    f.fade->setShown(true); // already there: nothing starts
    EXPECT_TRUE(f.still());
    f.fade->setShown(false, false);
    EXPECT_TRUE(f.still());
    EXPECT_FALSE(f.layer->isVisible());
    f.fade->setShown(true);
    f.fade->setShown(true, false); // a running fade ends at once
    EXPECT_TRUE(f.still());
    EXPECT_TRUE(f.layer->isVisible());
}

} // namespace
} // namespace qv
