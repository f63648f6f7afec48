/*
 * Compares the texts that widgets really draw with those they must draw whole. A table pairs each
 * widget's maker with its expected texts; the first test builds each widget, collects its output
 * through drawnTexts() and looks for missing or cut texts. The second test checks the measuring
 * functions directly, without a widget.
 */
#include "core/time/date_time.h"
#include "features/equipment_maintenance/presentation/em_work_order_view.h"
#include "features/equipment_maintenance/utils/pm_schedule_format.h"
#include "features/equipment_maintenance/utils/pm_week_plan.h"
#include "features/equipment_maintenance/widgets/em_bottom_navbar.h"
#include "features/equipment_maintenance/widgets/em_work_order_batch_card.h"
#include "features/equipment_maintenance/widgets/em_work_order_status.h"
#include "features/equipment_maintenance/widgets/pm_schedule_look.h"
#include "features/equipment_maintenance/widgets/pm_schedule_tile.h"
#include "features/store_orders/widgets/option_chooser.h"
#include "support/drawn_texts.h"
#include "widgets/elements/text_fit.h"
#include "widgets/theme/app_fonts.h"

#include <QFontMetricsF>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace qv::test {
namespace {

// A painter with its longest texts: the widget as it is laid out, and the texts it must draw whole.
struct PaintedCase {
    const char* name;
    // A function rather than a widget, so each widget is created when its case runs and freed at
    // the end of it, while the table itself stays for the whole process.
    std::function<std::unique_ptr<QWidget>()> make;
    // These must be among the drawn texts. Others may be drawn too, but none of them may be cut.
    QStringList whole;
};

// The month day is set for each recurrence, also for daily, weekly and one-time schedules. A
// duration of 0 makes tileCase() expect no duration text.
EmPMScheduleModel schedule(const QString& recurrence, qint64 interval, qint64 minutes, QDate start) {
    EmPMScheduleModel s = EmPMScheduleModel::empty();
    s.title = QStringLiteral("Grinder blade check");
    s.equipmentName = QStringLiteral("Bowl Grinder");
    s.priority = QStringLiteral("Critical");
    s.recurrenceType = recurrence;
    s.intervalValue = interval;
    s.monthDay = 23;
    s.estimatedDurationMinutes = minutes;
    s.startDate = DateTime::fromDate(start);
    return s;
}

// A schedule tile as wide as the schedule list's column at 1280 by 720.
PaintedCase tileCase(const char* name, const EmPMScheduleModel& s) {
    // The expected texts come from the formatting functions, so a change in wording does not break
    // the test; only a text drawn differently or cut does.
    QStringList chips{pmRecurrenceSummary(s), pmShortDate(s.startDate)};
    if (s.estimatedDurationMinutes > 0) {
        chips << pmDurationLabel(s.estimatedDurationMinutes);
    }
    return {name,
            [s] {
                auto tile = std::make_unique<PmScheduleTile>();
                tile->bind(s, false);
                // The height is worked out for the same width of 380 that the tile gets, so the
                // two numbers have to change together.
                tile->resize(380, PmScheduleTile::heightFor(s, 380));
                return std::unique_ptr<QWidget>(std::move(tile));
            },
            chips << pmTitleText(s.title)};
}

// Gives the widget exactly the size it asks for. With no spare room, a hint that is too small
// shows up as a cut text. The result converts to the base pointer that PaintedCase::make returns.
template <typename W> std::unique_ptr<QWidget> atItsHint(std::unique_ptr<W> widget) {
    widget->resize(widget->sizeHint());
    return widget;
}

// Built once, on first use, and shared from then on.
const QList<PaintedCase>& cases() {
    static const QList<PaintedCase> table{
        tileCase("schedule tile, daily, one hour", schedule(QStringLiteral("Daily"), 1, 60, QDate(2026, 1, 1))),
        tileCase("schedule tile, weekly", schedule(QStringLiteral("Weekly"), 1, 45, QDate(2026, 9, 30))),
        tileCase("schedule tile, one-time", schedule(QStringLiteral("Once"), 1, 0, QDate(2026, 12, 31))),
        tileCase("schedule tile, every 12 months",
                 schedule(QStringLiteral("Monthly"), 12, 12 * 60 + 45, QDate(2026, 11, 28))),
        {"generator card",
         [] {
             PmWeekPlan::Item item{schedule(QStringLiteral("Daily"), 1, 30, QDate(2026, 1, 5)), {}};
             // January 5 to 9 makes five days, which is where the 5 in the expected badge comes
             // from; both loops must cover the same range.
             for (int d = 5; d <= 9; ++d) {
                 item.days << DateTime::fromDate(QDate(2026, 1, d));
             }
             auto card = std::make_unique<EmWorkOrderBatchCard>();
             card->bindItem(item);
             card->resize(420, EmWorkOrderBatchCard::heightFor(item, 420));
             return std::unique_ptr<QWidget>(std::move(card));
         },
         [] {
             // The title is formed from a schedule without a start date, while the card's starts
             // on January 5. The case therefore holds only as long as the title does not depend on
             // that date.
             QStringList texts{PmWeekPlan::title(schedule(QStringLiteral("Daily"), 1, 30, {})), PmWeekPlan::badge(5)};
             for (int d = 5; d <= 9; ++d) {
                 texts << PmWeekPlan::dayChip(DateTime::fromDate(QDate(2026, 1, d)));
             }
             return texts;
         }()},
        {"option chip",
         [] {
             ProductScanOptionModel option;
             option.Name = QStringLiteral("Whole Boneless Striploin");
             return atItsHint(std::make_unique<OptionChip>(option));
         },
         {QStringLiteral("Whole Boneless Striploin")}},
        {"module bar, compact", [] {
             auto bar = std::make_unique<EMBottomNavbar>();
             bar->resize(420, bar->height());
             return std::unique_ptr<QWidget>(std::move(bar));
         },
         {QStringLiteral("WorkOrders"), QStringLiteral("Equipments"), QStringLiteral("Maintenance"),
          EMBottomNavbar::kBadge}},
        {"work-order status badge",
         [] { return atItsHint(std::make_unique<EmWorkOrderStatusBadge>(QStringLiteral("In Progress"))); },
         {QStringLiteral("In Progress")}},
        {"work-order view badge",
         [] { return atItsHint(std::make_unique<EmWorkOrderViewBadge>(QStringLiteral("In Progress"), Qt::blue)); },
         {QStringLiteral("In Progress")}},
        {"priority badge",
         [] {
             auto badge = std::make_unique<PmPriorityBadge>();
             // The priority is set before atItsHint() measures the badge, so the size belongs to
             // this text.
             badge->setPriority(QStringLiteral("Critical"));
             return atItsHint(std::move(badge));
         },
         {pmPriorityText(QStringLiteral("Critical"))}},
    };
    return table;
}

// A painter that sizes a box from its text draws the text whole in it: nothing it draws is cut.
TEST(PaintedTexts, ATextThatFitsItsBoxIsDrawnWhole) {
    for (const PaintedCase& c : cases()) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<QWidget> widget = c.make();
        const QStringList drawn = drawnTexts(*widget);
        for (const QString& text : c.whole) {
            EXPECT_TRUE(drawn.contains(text)) << text.toStdString() << " among " << drawn.join(" | ").toStdString();
        }
        // Covers everything that was drawn, so an ellipsis in a text the table does not list is
        // found as well.
        for (const QString& text : drawn) {
            EXPECT_FALSE(text.contains(QChar(0x2026))) << text.toStdString();
        }
    }
}

// The measure itself: the rounded-up exact advance holds the text, and only a text wider than its
// box is cut.
TEST(PaintedTexts, TheFittedWidthHoldsTheTextAndOnlyAWiderTextIsCut) {
    const QFont font = AppFonts::font(Typeface::nunitoSans, 12, 600);
    for (const QString& text : {QStringLiteral("Daily"), QStringLiteral("Weekly"), QStringLiteral("One-time"),
                                QStringLiteral("Jan 1, 2026"), QStringLiteral("1h"), QStringLiteral("Il1|.")}) {
        SCOPED_TRACE(text.toStdString());
        const int width = fittedTextWidth(font, text);
        // The width is a whole number and the advance a fraction: an advance of 30.2 needs at
        // least 31, since 30 would already cut the text.
        EXPECT_GE(width, QFontMetricsF(font).horizontalAdvance(text));
        EXPECT_EQ(textInWidth(font, text, width), text);
        // Two pixels less is clearly too narrow even after rounding up: for an advance of 30.2 the
        // box shrinks from 31 to 29.
        EXPECT_NE(textInWidth(font, text, width - 2), text);
    }
}

} // namespace
} // namespace qv::test
