/*
 * Builds a scrolling page with the recurrence card, the rendered sections and the section builder,
 * then checks that its visible labels, buttons and line edits lie within the page's width. The one
 * test repeats this at two widths in the light and dark themes and saves a picture of each part.
 * It changes the style of the whole application, so it keeps the earlier state and puts it back at
 * the end.
 */
#include "features/equipment_maintenance/widgets/pm_recurrence_card.h"
#include "features/equipment_maintenance/widgets/pm_section_builder_card.h"
#include "features/equipment_maintenance/widgets/pm_section_render.h"
#include "pm_section_fixture.h"
#include "widgets/theme/apply_theme.h"
#include "widgets/theme/current_theme.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace qv {
namespace {

using test::block;

// One list feeds both the renders and the builder, so they show the same sections. Checklists hold
// a JSON array, callouts, measurements and number inputs a JSON object, and headers, texts and
// dividers plain text; the last argument rises from 1 to 10 in list order.
QList<EmPMSectionModel> everyKind() {
    return {
        block("header", "Pre-Inspection Safety Check", {}, {}, 1),
        block("text", "Lock out the conveyor.\nTag the breaker before opening the guard.", {}, {}, 2),
        block("checklist", R"(["Check belt tension","Inspect bearings for play"])", {}, {}, 3),
        block("callout", R"({"level":"warning","text":"Blades stay sharp after power-off."})", {}, {}, 4),
        block("callout", R"({"level":"danger","text":"Never reach past the guard."})", {}, {}, 5),
        block("measurement", R"({"label":"Belt tension","expected":"50-60","unit":"lbs","note":"±5 lbs acceptable"})",
              {}, {}, 6),
        block("number_input", R"({"label":"Motor temperature","unit":"°C","min":"10","max":"80"})", {}, {}, 7),
        block("divider", "End of Pre-checks", {}, {}, 8),
        block("image", "", test::pngDataUrl({320, 180}), "Guard, left side", 9),
        block("video", "clip", {}, {}, 10),
    };
}

// The three cards as a screen shows them, one above the other in a scrolling page.
std::unique_ptr<QScrollArea> page(int width) {
    // The caller owns the area, and through it the rest: setWidget() hands it the content, and the
    // layouts make the cards children of the content.
    auto area = std::make_unique<QScrollArea>();
    area->setWidgetResizable(true);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->addWidget(new PmRecurrenceCard(
        PmRecurrenceState::ofType("Weekly").copyWith({.intervalValue = 2, .weekDays = QList<int>{1, 3, 5}}), {}));
    // The sections share one wrapper so that the content has exactly three direct child widgets,
    // which the test saves as three pictures.
    auto* renders = new QWidget;
    renders->setObjectName(QStringLiteral("renders"));
    auto* stack = new QVBoxLayout(renders);
    for (const EmPMSectionModel& section : everyKind()) {
        stack->addWidget(new PmSectionRender(section));
    }
    column->addWidget(renders);
    column->addWidget(new PmSectionBuilderCard(everyKind(), {}, QStringLiteral("Maintenance Sections"), QIcon()));
    // Spare height gathers below the cards instead of stretching them.
    column->addStretch();
    area->setWidget(content);
    area->resize(width, 900);
    area->show();
    // The column and the wrapping rows settle their heights over a few layout passes.
    for (int pass = 0; pass < 4; ++pass) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    }
    return area;
}

// The three cards grabbed at 400 and 1200 wide in both themes into QV_SCREENSHOT_DIR, to be looked at;
// every control stays inside the page. Under the application style sheet it takes long, so it runs
// only when asked for.
TEST(PmCardsLookTest, EveryControlFitsThePageAtBothWidthsInBothThemes) {
    // Read before the theme is touched; the skip below returns while nothing has been changed yet.
    const ThemeState before = CurrentTheme::instance().state();
    const QString sheet = qApp->styleSheet();
    const QPalette palette = qApp->palette();
    const QString shots = qEnvironmentVariable("QV_SCREENSHOT_DIR");
    if (shots.isEmpty()) {
        GTEST_SKIP() << "set QV_SCREENSHOT_DIR to grab the cards";
    }
    for (const bool dark : {false, true}) {
        // Only the dark flag differs from the theme in force; its other settings carry over.
        applyTheme(*qApp, before.copyWith({.isDark = dark}));
        for (const int width : {400, 1200}) {
            SCOPED_TRACE(testing::Message() << width << (dark ? " dark" : " light"));
            const std::unique_ptr<QScrollArea> area = page(width);
            QWidget* content = area->widget();
            // The viewport is measured rather than the area, as a vertical scroll bar takes part
            // of the 400 or 1200 px.
            const int inner = area->viewport()->width();
            for (QWidget* w : content->findChildren<QWidget*>()) {
                // isVisibleTo() leaves out controls that are hidden on purpose but keeps those
                // merely scrolled out of sight.
                if (!w->isVisibleTo(content) || !(qobject_cast<QLineEdit*>(w) || qobject_cast<QPushButton*>(w) ||
                                                  qobject_cast<QLabel*>(w))) {
                    continue;
                }
                // Controls sit at various depths, so each is mapped to the content's coordinates
                // before comparing.
                const QRect box(w->mapTo(content, QPoint()), w->size());
                EXPECT_GE(box.left(), 0) << w->objectName().toStdString();
                EXPECT_LE(box.right(), inner) << w->objectName().toStdString();
            }
            int n = 0;
            for (QWidget* card : content->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                // grab() renders the whole card, including what lies below the 900 px page. The
                // second card at 400 in dark becomes pm_card2_400_dark.png.
                card->grab().save(QDir(shots).filePath(
                    QStringLiteral("pm_card%1_%2_%3.png").arg(++n).arg(width).arg(dark ? "dark" : "light")));
            }
        }
    }
    // The style sheet and palette are put back separately, after the theme state, so that the
    // saved values have the last word for tests that follow in the same process.
    CurrentTheme::instance().set(before);
    qApp->setStyleSheet(sheet);
    qApp->setPalette(palette);
}

} // namespace
} // namespace qv
