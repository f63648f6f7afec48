/*
 * Shows real widgets under the application theme and judges the outcome partly by the state the
 * theme code reports and partly by counting drawn pixels near a given colour. Each test starts
 * from the default ThemeState, which the fixture applies to qApp, then gives a widget an own look,
 * a theme kind or the keyboard focus. The style sheet on qApp belongs to the whole process, so the
 * fixture empties it again after each test.
 */
#include "support/grab_colors.h"

#include "widgets/theme/apply_theme.h"
#include "widgets/theme/focus_ring.h"
#include "widgets/theme/own_look.h"
#include "widgets/theme/theme_kind.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace qv {
namespace {

class ThemedTest : public testing::Test {
protected:
    void SetUp() override { applyTheme(*qApp, ThemeState{}); }
    void TearDown() override { qApp->setStyleSheet(QString()); }
};

using OwnLookTest = ThemedTest;

// The application sheet paints every push button in the brand colour; an own look wins over it in
// both variants, survives a re-polish and leaves the disabled look to the theme.
TEST_F(OwnLookTest, OutranksTheApplicationSheetInBothVariants) {
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        // Has to come before the expectations are worked out: AppTheme::current() below is read
        // again in each pass, so brand and error colours are those of the variant just applied.
        applyTheme(*qApp, ThemeState{AppColorPalette::navy, dark});
        QWidget page;
        auto* column = new QVBoxLayout(&page);
        auto* button = new QPushButton(QStringLiteral("Confirm"), &page);
        auto* label = new QLabel(QStringLiteral("Not Assigned"), &page);
        column->addWidget(button);
        column->addWidget(label);
        // A look is given as a function of the theme, not as fixed colours. The button's ignores
        // its argument and stays green in both variants; the label's reads the error colour from
        // it.
        setOwnLook(button, [](const AppTheme&) { return OwnLook{.text = Qt::white, .background = QColor(0xFF2E7D32)}; });
        setOwnLook(label, [](const AppTheme& t) { return OwnLook{.text = t.colors.error, .italic = true}; });
        page.resize(300, 120);
        page.show();
        page.setStyleSheet(QStringLiteral("QWidget { }")); // an ancestor's sheet re-polishes every child
        // More than half of the button's area must be near the green, which leaves room for the
        // white caption and the edges.
        EXPECT_GT(test::pixelsNear(button, QColor(0xFF2E7D32), 4), button->width() * button->height() / 2);
        EXPECT_EQ(test::pixelsNear(button, AppTheme::current().brand, 4), 0);
        // The label shows its colour only in thin strokes, whose smoothed edges blend into the
        // background; hence the wider margin of 40 and the demand for a single pixel.
        EXPECT_GT(test::pixelsNear(label, AppTheme::current().colors.error, 40), 0);
        EXPECT_TRUE(label->font().italic());
        EXPECT_EQ(ownLook(label).text, AppTheme::current().colors.error) << "follows the theme";
        button->setEnabled(false);
        EXPECT_EQ(test::pixelsNear(button, QColor(0xFF2E7D32), 4), 0);
    }
}

TEST_F(OwnLookTest, RebindingKeepsOneSheetAndClears) {
    QLabel label;
    for (int i = 0; i < 3; ++i) {
        setOwnLook(&label, [](const AppTheme&) { return OwnLook{.text = Qt::red}; });
    }
    EXPECT_EQ(label.children().size(), 1) << "one keeper however often a row is bound";
    // An empty function takes the look away: the widget's own sheet is emptied and ownLook() falls
    // back to a default OwnLook.
    setOwnLook(&label, {});
    EXPECT_TRUE(label.styleSheet().isEmpty());
    EXPECT_EQ(ownLook(&label), OwnLook{});
}

TEST_F(OwnLookTest, TextButtonIsItsLabelOnly) {
    QWidget page;
    auto* button = new QPushButton(QStringLiteral("Cancel"), &page);
    setThemeKind(button, ThemeKind::textButton);
    page.resize(200, 60);
    button->setGeometry(0, 0, 200, 60);
    page.show();
    // The button fills the page's 200 * 60 = 12000 pixels, so fewer than 1200 may be near the
    // brand colour: enough for a caption, too few for a fill.
    EXPECT_LT(test::pixelsNear(button, AppTheme::current().brand, 4) * 10, 200 * 60) << "no filled background";
}

using FocusRingTest = ThemedTest;

TEST_F(FocusRingTest, ShowsForTheKeyboardOnly) {
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    auto* field = new QLineEdit(&window);
    auto* save = new QPushButton(QStringLiteral("Save"), &window);
    auto* other = new QPushButton(QStringLiteral("Other"), &window);
    for (QWidget* w : {static_cast<QWidget*>(field), static_cast<QWidget*>(save), static_cast<QWidget*>(other)}) {
        w->setFocusPolicy(Qt::StrongFocus);
        column->addWidget(w);
    }
    window.resize(300, 200);
    window.show();
    // Only a widget in the active window can hold the focus, so without this hasFocus() would stay
    // false.
    QApplication::setActiveWindow(&window);
    // The Tab reason is chosen on purpose: even focus from the keyboard draws no ring round a text
    // field.
    field->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(FocusRing::ringedWidget(), nullptr) << "a text field shows focus by its border";
    QTest::keyClick(field, Qt::Key_Tab);
    ASSERT_TRUE(save->hasFocus());
    EXPECT_EQ(FocusRing::ringedWidget(), save);
    auto* ring = window.findChild<QWidget*>(QStringLiteral("focusRing"));
    ASSERT_NE(ring, nullptr);
    EXPECT_TRUE(ring->geometry().contains(save->geometry()));
    EXPECT_TRUE(window.rect().contains(ring->geometry())) << "never wider than the page";
    EXPECT_GT(test::pixelsNear(&window, AppTheme::current().brand, 4), 0);
    test::saveGrabIfAsked(&window, "focus_ring.png");

    QTest::mouseClick(other, Qt::LeftButton);
    other->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(FocusRing::ringedWidget(), nullptr) << "the pointer hides it";
    QTest::keyClick(other, Qt::Key_Backtab);
    EXPECT_EQ(FocusRing::ringedWidget(), save);
    save->hide(); // the ring leaves with it, for the control the focus moves on to
    // Only "not save" is asked for, because Qt moves the focus on when a focused widget is hidden,
    // and the next control may get a ring of its own.
    EXPECT_NE(FocusRing::ringedWidget(), save);
}

} // namespace
} // namespace qv
