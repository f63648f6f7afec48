/*
 * Checks who gets a turn of the wheel on a long page: a focused drop-down or spin box changes its
 * value, an unfocused one leaves the turn to the scroll area. WheelPage installs the guard on qApp
 * before it builds its controls, and wheelDown() sends the event straight to one of them. The page
 * must become the active window first, or none of its controls could take the focus.
 */
#include "widgets/theme/wheel_guard.h"

#include <QApplication>
#include <QComboBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace qv {
namespace {

// A page taller than its window, with a drop-down and a spin box near its top.
struct WheelPage {
    WheelPage() {
        WheelGuard::install(*qApp);
        scroll.resize(400, 300);
        auto* content = new QWidget;
        auto* column = new QVBoxLayout(content);
        combo = new QComboBox(content);
        combo->addItems({"North", "South", "East"});
        spin = new QSpinBox(content);
        spin->setRange(0, 10);
        // Starts in the middle of 0 to 10, so a step in either direction would show. The drop-down
        // starts at index 0 and has entries below it to move to.
        spin->setValue(5);
        // Holds the focus in the cases where the control under test must not have it.
        other = new QWidget(content);
        other->setFocusPolicy(Qt::StrongFocus);
        column->addWidget(combo);
        column->addWidget(spin);
        column->addWidget(other);
        // Far more than the window's height of 300, so the scroll bar has a range to move in.
        column->addSpacing(2000);
        scroll.setWidget(content);
        scroll.setWidgetResizable(true);
        scroll.show();
        scroll.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&scroll));
    }

    static void wheelDown(QWidget* target) {
        const QPointF at(target->width() / 2.0, target->height() / 2.0);
        // An angle delta of -120 is one notch of an ordinary wheel, turned towards the user.
        QWheelEvent wheel(at, target->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        // sendEvent() delivers at once and passes the application's event filters, so the outcome
        // can be read when it returns.
        QApplication::sendEvent(target, &wheel);
    }

    QScrollArea scroll;
    QComboBox* combo = nullptr;
    QSpinBox* spin = nullptr;
    QWidget* other = nullptr;
};

TEST(WheelGuardTest, UnfocusedControlsPassTheWheelToThePageFocusedOnesChange) {
    struct Case {
        const char* name;
        bool spinBox;
        bool focused;
    };
    const Case cases[] = {{"drop-down without focus", false, false},
                          {"drop-down with focus", false, true},
                          {"spin box without focus", true, false},
                          {"spin box with focus", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WheelPage page;
        QWidget* control = c.spinBox ? static_cast<QWidget*>(page.spin) : page.combo;
        (c.focused ? control : page.other)->setFocus(Qt::OtherFocusReason);
        ASSERT_EQ(control->hasFocus(), c.focused);
        WheelPage::wheelDown(control);
        const bool changed = c.spinBox ? page.spin->value() != 5 : page.combo->currentIndex() != 0;
        EXPECT_EQ(changed, c.focused);
        // Exactly one of the two may react: the page scrolls just when the control kept its value.
        EXPECT_EQ(page.scroll.verticalScrollBar()->value() > 0, !c.focused);
    }
}

TEST(WheelGuardTest, TheWheelNoLongerFocusesADropDown) {
    WheelPage page;
    page.other->setFocus(Qt::OtherFocusReason);
    page.combo->ensurePolished();
    // Qt gives both kinds of control WheelFocus by default; StrongFocus still allows Tab and click
    // but not the wheel.
    EXPECT_EQ(page.combo->focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(page.spin->focusPolicy(), Qt::StrongFocus);
}

} // namespace
} // namespace qv
