/*
 * Checks the small widgets that equipment sections are built from by reading back what they
 * report: size hints, shown texts, colours and counted clicks. The widgets under test stand on the
 * stack with no outer layout, so a test that clicks one or measures it resizes it by hand first.
 * Callbacks are lambdas that count into a local variable. The state shared between tests is the
 * current theme, which the action button test switches and then puts back.
 */
#include "features/equipment_maintenance/presentation/em_work_order_main.h"
#include "features/equipment_maintenance/widgets/section_widgets.h"
#include "support/find_by_name.h"
#include "widgets/theme/current_theme.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

// Both size hints and the maximum height must be zero: the hints alone would still let a layout
// stretch the blank row.
TEST(SectionWidgets, ADetailRowWithoutValueTakesNoSpace) {
    const DetailRow blank(QStringLiteral("Code"), QString());
    EXPECT_EQ(blank.sizeHint(), QSize(0, 0));
    EXPECT_EQ(blank.minimumSizeHint(), QSize(0, 0));
    EXPECT_EQ(blank.maximumHeight(), 0);
    const DetailRow shown(QStringLiteral("Code"), QStringLiteral("CS"));
    EXPECT_GT(shown.sizeHint().height(), 6);

    // A card whose rows are all blank is only its frame: the 10 px margins above and below.
    DetailsCard card({new DetailRow(QStringLiteral("Name"), QString()),
                      new DetailRow(QStringLiteral("Code"), QString())});
    card.resize(300, card.sizeHint().height());
    EXPECT_EQ(card.sizeHint().height(), 20);
    EXPECT_TRUE(card.shownRows().isEmpty());
}

// The work-order panel keeps "Assigned To" whatever it holds: its label shows beside the value.
TEST(SectionWidgets, ARowKeptWhenEmptyShowsItsLabelAndEmptyValue) {
    // The empty string is the case in which a plain DetailRow collapses to nothing; the name is
    // the control, and both go through the same checks.
    for (const QString& assignee : {QString(), QStringLiteral("Sam Lee")}) {
        SCOPED_TRACE(assignee.toStdString());
        EMWorkOrderModel order = EMWorkOrderModel::empty();
        order.assignedTo = assignee;
        WorkOrderDetailPanel panel(order, [] {});
        panel.resize(380, 720);
        panel.show();
        // Layout and show events must have run before heights and visible regions mean anything.
        QCoreApplication::processEvents();
        DetailRow* row = nullptr;
        for (DetailRow* candidate : panel.findChildren<DetailRow*>()) {
            if (candidate->label() == "Assigned To") {
                row = candidate;
            }
        }
        ASSERT_NE(row, nullptr);
        auto* label = findByName<QLabel>(row, "emDetailRowLabel");
        auto* value = findByName<QLabel>(row, "emDetailRowValue");
        ASSERT_NE(label, nullptr);
        ASSERT_NE(value, nullptr);
        EXPECT_TRUE(label->isVisible());
        EXPECT_EQ(label->text(), "Assigned To");
        EXPECT_GE(row->height(), label->sizeHint().height());
        // The visible region equals the whole rectangle only when no parent clips the label, so
        // this catches a row that is technically visible but squeezed.
        EXPECT_EQ(label->visibleRegion().boundingRect(), label->rect());
        EXPECT_EQ(value->text(), assignee);
    }
}

TEST(SectionWidgets, AnActionButtonTakesThePrimaryRolesUnlessGivenBothColours) {
    // The theme is shared by the whole process, so the state is kept here and set again on the
    // last line for the tests that follow.
    const ThemeState before = CurrentTheme::instance().state();
    ActionBtn themed(EmGlyph::edit, QStringLiteral("Edit"), {});
    ActionBtn own(EmGlyph::bin, QStringLiteral("Delete"), {}, QColor(0x11, 0x22, 0x33), QColor(0xEE, 0xDD, 0xCC));
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        ThemeState state = before;
        state.isDark = dark;
        // Both buttons were built before this switch, so the themed one passes only if it follows
        // a theme change instead of keeping the colours it was constructed with.
        CurrentTheme::instance().set(state);
        const AppColorScheme& c = AppTheme::current().colors;
        EXPECT_EQ(themed.backgroundColor(), c.primary);
        EXPECT_EQ(themed.foregroundColor(), c.onPrimary);
        EXPECT_TRUE(themed.styleSheet().contains(c.primary.name()));
        EXPECT_EQ(own.backgroundColor(), QColor(0x11, 0x22, 0x33));
        EXPECT_EQ(own.foregroundColor(), QColor(0xEE, 0xDD, 0xCC));
        EXPECT_TRUE(own.styleSheet().contains(QStringLiteral("#112233")));
        EXPECT_FALSE(own.styleSheet().contains(c.primary.name()));
    }
    CurrentTheme::instance().set(before);
}

TEST(SectionWidgets, AnActionButtonRunsItsActionOncePerPress) {
    int pressed = 0;
    ActionBtn button(EmGlyph::wrench, QStringLiteral("Work Order"), [&] { ++pressed; });
    button.resize(button.sizeHint());
    QTest::mouseClick(&button, Qt::LeftButton, {}, button.rect().center());
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(button.text(), "Work Order");
}

TEST(SectionWidgets, AListRowCutsALongTitleAndSubtitleToOneLine) {
    int taps = 0;
    // Two hundred wide letters cannot fit a 300 px row, so the shown text must end in U+2026, the
    // ellipsis, while title() still returns all 200.
    const QString longTitle(200, QLatin1Char('W'));
    ListRow row(longTitle, QStringLiteral("High · ") + QString(200, QLatin1Char('x')), QColor(Qt::green),
                [&] { ++taps; });
    row.resize(300, row.sizeHint().height());
    row.show();
    EXPECT_EQ(row.title(), longTitle);
    EXPECT_TRUE(row.shownTitle().endsWith(QChar(0x2026)));
    EXPECT_TRUE(row.shownSubtitle().endsWith(QChar(0x2026)));
    EXPECT_LT(row.shownTitle().size(), longTitle.size());
    // Both lines fit the 34 px bar and the margins.
    EXPECT_GE(row.height(), 34 + 20);
    QTest::mouseClick(&row, Qt::LeftButton, {}, row.rect().center());
    EXPECT_EQ(taps, 1);
}

TEST(SectionWidgets, InlineTextsAndHeadersKeepTheirText) {
    EXPECT_EQ(InlineEmpty(QStringLiteral("No equipment in this room")).message(), "No equipment in this room");
    const InlineError error(QStringLiteral("Failed to load rooms"));
    EXPECT_EQ(error.message(), "Failed to load rooms");
    // The text colour is read from the inner label's palette, so the lookup depends on the object
    // name "emInlineText".
    const auto* label = error.findChild<QWidget*>(QStringLiteral("emInlineText"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->palette().color(QPalette::WindowText), AppTheme::current().colors.error);
    EXPECT_EQ(SectionHeader(QStringLiteral("Rooms"), EmGlyph::room).title(), "Rooms");
}

} // namespace
} // namespace qv::test
