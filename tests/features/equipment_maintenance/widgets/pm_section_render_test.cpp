/*
 * Checks how a maintenance block becomes a preview. The scene tests ask the render widget for its
 * scene at a given width and compare the texts, boxes, icons and rules in it; one of them also
 * grabs the widget to compare drawn colours with the theme. The viewer tests put the widget on a
 * page in a real root window and open the enlarged picture from there. Theme and image allocation
 * limit hold for the whole process, so the tests that change them put them back at the end.
 */
#include "features/equipment_maintenance/widgets/pm_image_viewer_popup.h"
#include "features/equipment_maintenance/widgets/pm_section_render.h"
#include "pm_section_fixture.h"
#include "support/qt_warning_check.h"
#include "support/run_task.h"
#include "widgets/images/zoomable_picture.h"
#include "widgets/navigation/root_window.h"
#include "widgets/theme/current_theme.h"

#include <QApplication>
#include <QImageReader>
#include <QToolButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace qv {
namespace {

using test::block;
using test::pngDataUrl;
using Kind = PmSectionScene::Kind;

// The cast brings the iterator difference down to the int used in the case table.
int countOf(const PmSectionScene& scene, Kind kind) {
    return int(std::count_if(scene.items.begin(), scene.items.end(), [kind](const auto& i) { return i.kind == kind; }));
}

TEST(PmSectionRenderTest, EachKindShowsItsTextsAndLooks) {
    // Fills are taken from the theme in force, so the table does not depend on which one that is.
    const AppColorScheme& c = CurrentTheme::instance().theme().colors;
    // A row that leaves out rules or icons expects none of them. A boxFill left invalid is not
    // checked, and "empty" expects a scene without height.
    const struct {
        const char* name;
        EmPMSectionModel section;
        QStringList texts;
        int rules = 0, icons = 0;
        QColor boxFill; // the first box's fill, when there is one
        bool empty = false;
    } cases[] = {
        {"header keeps its blanks", block("header", "  Intro"), {"  Intro"}},
        {"empty text is an empty line", block("text", ""), {""}},
        {"divider label trimmed between two rules", block("divider", "  Part 2 "), {"Part 2"}, 2},
        {"divider of blanks is a plain rule", block("divider", "   "), {}, 1},
        {"checklist rows, unticked", block("checklist", R"(["Oil","Belt"])"), {"Oil", "Belt"}, 0, 2},
        {"checklist holding a non-text", block("checklist", R"(["Oil",false])"), {}, 0, 0, {}, true},
        {"checklist that is not JSON", block("checklist", "Oil, Belt"), {}, 0, 0, {}, true},
        {"callout without level looks like info", block("callout", R"({"text":"Check"})"), {"Check"}, 0, 1,
         c.secondaryContainer},
        {"callout of another level looks like info", block("callout", R"({"level":"urgent","text":"u"})"), {"u"}, 0,
         1, c.secondaryContainer},
        {"caution callout", block("callout", R"({"level":"caution","text":"c"})"), {"c"}, 0, 1,
         c.tertiaryContainer},
        {"callout level that is not a text", block("callout", R"({"level":3,"text":"x"})"), {}, 0, 0, {}, true},
        {"danger callout of blanks", block("callout", R"({"level":"danger","text":"  "})"), {}, 0, 0, {}, true},
        {"callout of plain text", block("callout", "Check"), {}, 0, 0, {}, true},
        {"measurement trims and drops non-texts",
         block("measurement", R"({"label":" Temp ","expected":" 5 ","unit":7,"note":"cold"})"),
         {"Temp", "Expected: 5", "cold", "—"}, 0, 1, c.surfaceContainerHighest},
        {"measurement of nothing", block("measurement", "{}"), {"Measurement", "—"}, 0, 1},
        {"measurement with a unit only", block("measurement", R"({"unit":"psi"})"),
         {"Measurement", "Expected: — psi", "psi"}, 0, 1},
        {"number field with max and unit", block("number_input", R"({"max":"80","unit":"°C"})"),
         {"Reading", "Acceptable range: ? – 80 °C", "°C"}, 0, 1},
        {"number field with min, no unit", block("number_input", R"({"min":"10"})"),
         {"Reading", "Acceptable range: 10 – ?", "value"}, 0, 1},
        {"broken Base64", block("image", "", "data:image/png;base64,%%"), {}, 0, 1, c.surfaceContainerHighest},
        {"a web address", block("image", "", "https://h/a.png", "Pump"), {"Pump"}, 0, 1},
        {"description without image data", block("image", "", std::nullopt, "Pump"), {}, 0, 0, {}, true},
        {"kinds are case-sensitive", block("Header", "Intro"), {}, 0, 0, {}, true},
        {"unknown kind", block("video", "clip"), {}, 0, 0, {}, true},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        PmSectionRender render(tc.section);
        const PmSectionScene scene = render.scene(400);
        // The order of the texts counts too. In the measurement with unit 7 the unit is not a text
        // and is dropped, so "Expected: 5" stands alone and the last slot shows a dash.
        EXPECT_EQ(scene.texts(), tc.texts);
        EXPECT_EQ(countOf(scene, Kind::Rule), tc.rules);
        EXPECT_EQ(countOf(scene, Kind::Icon), tc.icons);
        // No height means that nothing is shown. An empty text block is not such a case: it still
        // takes up a line.
        EXPECT_EQ(scene.height == 0, tc.empty);
        // A widget's height is in whole pixels, so a fraction is rounded up, such as 20.25 to 21,
        // to keep the lower edge from being cut.
        EXPECT_EQ(render.heightForWidth(400), qCeil(scene.height));
        if (tc.boxFill.isValid()) {
            // ASSERT, because the next line reads through the pointer.
            ASSERT_NE(scene.firstOf(Kind::Box), nullptr);
            EXPECT_EQ(scene.firstOf(Kind::Box)->color, tc.boxFill);
        }
    }
}

TEST(PmSectionRenderTest, PicturesShowWithTheZoomHintAndBrokenOnesAsA160Box) {
    PmSectionRender picture(block("image", "", pngDataUrl({200, 100}), "  "));
    EXPECT_EQ(picture.picture().state(), PmSectionPicture::State::Picture);
    PmSectionScene scene = picture.scene(400);
    // 200 by 100 enlarged to a width of 400 gives a height of 200.
    EXPECT_EQ(scene.picture, QRectF(0, 0, 400, 200)); // full width, the picture's proportions
    EXPECT_EQ(scene.texts(), QStringList{PmSectionRender::kZoomHint}); // a blank description is not shown

    PmSectionRender broken(block("image", "", "data:image/png;base64,%%", " under "));
    scene = broken.scene(400);
    EXPECT_EQ(broken.picture().state(), PmSectionPicture::State::Broken);
    // A broken picture has no proportions to follow, so its box has a fixed height of 160 at full
    // width.
    EXPECT_EQ(scene.firstOf(Kind::Box)->rect, QRectF(0, 0, 400, 160));
    EXPECT_EQ(scene.firstOf(Kind::Icon)->icon, PmIcon::BrokenImage);
    EXPECT_EQ(scene.texts(), QStringList{" under "}); // untrimmed under the box
    EXPECT_TRUE(scene.picture.isEmpty());

    // Valid Base64 of bytes that are no picture, and a picture above the reader's allocation limit.
    const QString notAPicture = QStringLiteral("data:image/jpeg;base64,") + QString::fromLatin1(QByteArray("ABC").toBase64());
    EXPECT_EQ(PmSectionRender(block("image", "", notAPicture)).picture().state(), PmSectionPicture::State::Broken);
    // The limit is in megabytes. 1000 by 1000 pixels at the usual 4 bytes each need about 4 MB, so
    // the reader refuses them once the limit is 1.
    const int limit = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(1);
    {
        // The inner scope ends the watch for the warning before the limit is put back.
        test::ExpectQtWarning rejected(QStringLiteral("exceeds the current allocation limit"));
        const PmSectionRender huge(block("image", "", pngDataUrl({1000, 1000})));
        EXPECT_EQ(huge.picture().state(), PmSectionPicture::State::Broken);
    }
    QImageReader::setAllocationLimit(limit);
}

TEST(PmSectionRenderTest, BothThemesDrawTheirOwnRoles) {
    // Kept as a copy to restore at the end; otherwise later tests in the same process would run in
    // the dark theme.
    const ThemeState before = CurrentTheme::instance().state();
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        ThemeState state = before;
        state.isDark = dark;
        CurrentTheme::instance().set(state);
        const AppColorScheme& c = CurrentTheme::instance().theme().colors;
        // Built after the switch, so it is made under the theme whose colours are compared below.
        PmSectionRender warning(block("callout", R"({"level":"warning","text":"Hot"})"));
        const PmSectionScene scene = warning.scene(300);
        EXPECT_EQ(scene.firstOf(Kind::Box)->color, c.errorContainer);
        EXPECT_EQ(scene.firstOf(Kind::Box)->accent, c.error);
        EXPECT_EQ(scene.find("Hot")->color, c.onErrorContainer);
        // The height needed at this width, so that the grab holds the complete callout.
        warning.resize(300, warning.heightForWidth(300));
        const QImage drawn = warning.grab().toImage();
        EXPECT_EQ(drawn.pixelColor(1, drawn.height() / 2), c.error); // the bar along the left edge
        // This point lies in the middle near the upper edge, above the text, so the plain fill
        // shows there.
        EXPECT_EQ(drawn.pixelColor(150, 4), c.errorContainer);
    }
    CurrentTheme::instance().set(before);
}

class PmImageViewerTest : public testing::Test {
protected:
    void SetUp() override {
        root = std::make_unique<RootWindow>();
        root->resize(900, 700);
        auto* page = new QWidget;
        auto* column = new QVBoxLayout(page);
        // The layout makes it a child of the page, so this pointer is for access and does not own
        // it.
        render = new PmSectionRender(block("image", "", pngDataUrl({300, 150}), "Belt guard, left side"));
        column->addWidget(render);
        // Takes the spare height, so the picture stays at the top of the page.
        column->addStretch();
        root->navigator().push(page, QStringLiteral("/"), PageTransition::none());
        root->show();
        // A failure here also skips the test body, which relies on a shown window.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(root.get()));
    }
    std::unique_ptr<RootWindow> root;
    PmSectionRender* render = nullptr;
};

TEST_F(PmImageViewerTest, DoubleClickOpensTheViewerThatZoomsFromHalfToSixTimesAndEscapeCloses) {
    // The scene places the picture at its top, so a point 20 pixels down at half the width hits
    // it.
    QTest::mouseDClick(render, Qt::LeftButton, {}, QPoint(render->width() / 2, 20));
    PmImageViewerPopup* viewer = render->viewer();
    ASSERT_NE(viewer, nullptr);
    // The viewer covers the whole window, measured in the window's own coordinates.
    EXPECT_EQ(viewer->geometry(), root->rect());
    EXPECT_EQ(viewer->description(), "Belt guard, left side");
    EXPECT_EQ(viewer->grab().toImage().pixelColor(5, root->height() - 5), QColor(Qt::black));

    ZoomablePicture* picture = viewer->picture();
    // The limits are multiples of the scale at which the picture just fits, so it is read here and
    // not written as a number.
    const double fitted = picture->containScale();
    EXPECT_DOUBLE_EQ(picture->scale(), fitted);
    // Both factors go far beyond the range: 100 is stopped at six times the fitted scale, and
    // 0.0001 then at half of it.
    picture->zoomBy(100, picture->rect().center());
    EXPECT_DOUBLE_EQ(picture->scale(), 6 * fitted);
    picture->zoomBy(0.0001, picture->rect().center());
    EXPECT_DOUBLE_EQ(picture->scale(), 0.5 * fitted);

    // Keys go to the widget with the focus, as from a keyboard; the viewer takes its place if no
    // widget has the focus.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : viewer, Qt::Key_Escape);
    // The pointer has to be null as soon as the key is handled, without another turn of the event
    // loop.
    EXPECT_EQ(render->viewer(), nullptr);
}

TEST_F(PmImageViewerTest, CloseButtonClosesAndABrokenPictureOpensNothing) {
    // Opens the viewer without a mouse, so this test depends on the button alone.
    render->openViewer();
    ASSERT_NE(render->viewer(), nullptr);
    auto* close = render->viewer()->findChild<QToolButton*>(QStringLiteral("photoViewerClose"));
    ASSERT_NE(close, nullptr);
    close->click();
    EXPECT_EQ(render->viewer(), nullptr);

    // The same widget gets a new block. Its box for broken pictures is 160 high, so the double
    // click at 20 still lands on it and must open nothing.
    render->setSection(block("image", "", "data:image/png;base64,%%"));
    QTest::mouseDClick(render, Qt::LeftButton, {}, QPoint(render->width() / 2, 20));
    EXPECT_EQ(render->viewer(), nullptr);
}

} // namespace
} // namespace qv
