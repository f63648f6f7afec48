/*
 * Drives the week strip in a real shown window against a fixed clock and a scripted gateway, then
 * checks the dates on its cards, the requests it sends and what it reports to its callback. SetUp
 * puts the clock and gateway in process-wide slots, strip() builds the window and waits for the
 * first load, and press() clicks a button and waits again. Each report lands in a list that the
 * tests read from the end. A test that needs another date, reply or provider sets it before
 * calling strip(), because the first load starts there.
 */
#include "core/state/provider_container.h"
#include "features/order_fulfillment/widgets/week_day_card.h"
#include "features/order_fulfillment/widgets/widget_week_summary_calendar.h"
#include "features/orders/data/order_fulfillment_service.h"
#include "support/find_by_name.h"
#include "support/run_task.h"
#include "support/scripted_gateway.h"

#include <QApplication>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

const QString kCalendarCounts = OrderFulfillmentService::kCalendarCountsProcedure;

// Lets a test hand the strip a new value without a load, as new counts for the shown week would.
class PublishingCalendar : public WidgetPWeekSummaryCalendar {
public:
    using WidgetPWeekSummaryCalendar::WidgetPWeekSummaryCalendar;
    void publish(WeekSummaryCalendarModel model) {
        setState(AsyncValue<WeekSummaryCalendarModel>::data(std::move(model)));
    }
};

class CountPaints : public QObject {
public:
    int paints = 0;
    // Counts paint events on the watched card and returns false, so the event still reaches the
    // card and it draws as usual.
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

class FulfilListWeekStrip : public testing::Test {
protected:
    using Report = std::pair<std::optional<DateTime>, std::optional<DateTime>>;

    void SetUp() override {
        setClock(clock);
        ApiGateway::setInstance(gateway);
    }
    // The window goes first, while the provider, gateway and clock it may use are still in place.
    // Deferred deletes are then sent explicitly, because processEvents() alone does not deliver
    // them outside a running event loop.
    void TearDown() override {
        host.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        // The container is shared by all tests, and one of them installs its own calendar class;
        // the ordinary factory is put back so that later tests do not inherit it.
        ProviderContainer::instance().overrideWith(widgetPWeekSummaryCalendarProvider,
                                                   [](ProviderContainer&) {
                                                       return std::make_shared<WidgetPWeekSummaryCalendar>();
                                                   });
        ApiGateway::setInstance(nullptr);
        setClock(nullptr);
    }

    // A strip in a shown window, once its first week is there.
    WidgetWeekSummaryCalendar& strip(ScreenSize size, int width = 1400) {
        // Assigning a new host destroys the previous window together with its strip, so a
        // reference from an earlier call is dead after the next one. The loops over widths and
        // sizes rely on this replacement.
        host = std::make_unique<QWidget>();
        auto* column = new QVBoxLayout(host.get());
        // Without margins the strip gets the full window width, which the exact card widths
        // expected below depend on.
        column->setContentsMargins(0, 0, 0, 0);
        // The host owns the strip. The callback writes to the fixture's reports, which is why
        // TearDown drops the host before the fixture's members are destroyed.
        auto* shown = new WidgetWeekSummaryCalendar(
            [this](std::optional<DateTime> start, std::optional<DateTime> day) { reports.append({start, day}); },
            size, host.get());
        column->addWidget(shown);
        column->addStretch();
        host->resize(width, 400);
        host->show();
        // EXPECT rather than ASSERT, since ASSERT returns without a value and this method must
        // return a reference.
        EXPECT_TRUE(settled(*shown));
        return *shown;
    }
    // Waits only for the progress display to end, so a failed load settles just as a successful
    // one does.
    static bool settled(const WidgetWeekSummaryCalendar& shown) {
        return waitUntil([&] { return !shown.isShowingProgress(); });
    }
    static WidgetPWeekSummaryCalendar& calendar() {
        return ProviderContainer::instance().read(widgetPWeekSummaryCalendarProvider);
    }
    static QList<QDate> dates(const WidgetWeekSummaryCalendar& shown) {
        QList<QDate> out;
        for (const WeekDayCard* card : shown.cards()) {
            out << card->day().date;
        }
        return out;
    }
    static QList<QDate> week(QDate monday) {
        QList<QDate> out;
        for (int i = 0; i < 7; ++i) {
            out << monday.addDays(i);
        }
        return out;
    }
    static QList<qint64> counts(const WidgetWeekSummaryCalendar& shown) {
        QList<qint64> out;
        for (const WeekDayCard* card : shown.cards()) {
            // A card without a row counts as 0, so this list cannot tell a missing row from a row
            // with no orders.
            out << (card->row() ? card->row()->totalOrders : 0);
        }
        return out;
    }
    // A failed ASSERT here leaves only this helper; the calling test runs on.
    void press(WidgetWeekSummaryCalendar& shown, const char* name) {
        findByName<QToolButton>(&shown, name)->click();
        ASSERT_TRUE(settled(shown));
    }
    qsizetype countRequests() const { return gateway->procedures().count(kCalendarCounts); }
    static DateTime day(int y, int m, int d) { return DateTime::fromParts(y, m, d); }

    // A Wednesday whose week runs from Monday 28 December to Sunday 3 January, so the default week
    // spans two years.
    std::shared_ptr<FixedClock> clock = std::make_shared<FixedClock>(DateTime::fromParts(2026, 12, 30, 10));
    std::shared_ptr<ScriptedGateway> gateway = std::make_shared<ScriptedGateway>();
    std::unique_ptr<QWidget> host;
    // Every callback in order: the Monday of the shown week, then the picked day, or nullopt when
    // none is picked.
    QList<Report> reports;
};

TEST_F(FulfilListWeekStrip, WeeksAroundTheNewYear) {
    WidgetWeekSummaryCalendar& shown = strip(ScreenSize::desktop);
    EXPECT_EQ(dates(shown), week(QDate(2026, 12, 28)));
    // Both ends are inclusive: the Monday and the Sunday six days later.
    EXPECT_EQ(gateway->calls.last().jsonText, R"({"dateWeekStart":"2026-12-28","dateWeekEnd":"2027-01-03"})");
    press(shown, "weekNext");
    EXPECT_EQ(gateway->calls.last().jsonText, R"({"dateWeekStart":"2027-01-04","dateWeekEnd":"2027-01-10"})");
    EXPECT_EQ(dates(shown), week(QDate(2027, 1, 4)));
    // Two steps back from 4 January pass 28 December and end on 21 December.
    press(shown, "weekPrevious");
    press(shown, "weekPrevious");
    EXPECT_EQ(dates(shown), week(QDate(2026, 12, 21)));
    EXPECT_EQ(reports.last(), Report(day(2026, 12, 21), std::nullopt));
}

TEST_F(FulfilListWeekStrip, PickingMovingAndTodayAreReported) {
    clock->set(DateTime::fromParts(2025, 6, 15, 16, 30)); // a Sunday
    WidgetWeekSummaryCalendar& shown = strip(ScreenSize::desktop);
    // A widget has keyboard focus only in the active window, so without this the focus check at
    // the end could not pass.
    host->activateWindow();
    QApplication::setActiveWindow(host.get());
    EXPECT_EQ(reports.last(), Report(day(2025, 6, 9), std::nullopt));
    // The baseline is taken after the first load, so the later comparison covers only the two
    // clicks.
    const qsizetype asked = countRequests();

    shown.cards()[1]->setFocus();
    QTest::mouseClick(shown.cards()[1], Qt::LeftButton);
    EXPECT_EQ(reports.last(), Report(day(2025, 6, 9), day(2025, 6, 10)));
    EXPECT_TRUE(shown.cards()[1]->day().isSelected);
    // Clicking the selected card again clears the selection, and the report falls back to the week
    // alone.
    QTest::mouseClick(shown.cards()[1], Qt::LeftButton);
    EXPECT_EQ(reports.last(), Report(day(2025, 6, 9), std::nullopt));
    EXPECT_EQ(countRequests(), asked); // picking a day asks nothing

    // The next request fails, yet the strip still moves to 16 June and reports it, with no counts
    // on its cards.
    gateway->queue(kCalendarCounts, {ScriptedGateway::failure("Server error")});
    press(shown, "weekNext");
    EXPECT_EQ(reports.last(), Report(day(2025, 6, 16), std::nullopt));
    EXPECT_EQ(counts(shown), QList<qint64>(7, 0));

    press(shown, "weekToday");
    // "Today" reports the clock's full time, 16:30 included, whereas a clicked card reports its
    // day at midnight. Sunday is the last card, index 6.
    EXPECT_EQ(reports.last(), Report(day(2025, 6, 9), clock->now()));
    EXPECT_TRUE(shown.cards()[6]->day().isSelected);
    EXPECT_TRUE(shown.cards()[6]->day().isToday);
    EXPECT_TRUE(waitUntil([&] { return shown.cards()[6]->hasFocus(); }));
}

TEST_F(FulfilListWeekStrip, EachCardShowsItsOwnRow) {
    clock->set(DateTime::fromParts(2025, 6, 15, 9));
    // Must come before strip(), so that the strip listens to a calendar this test can publish
    // through; the cast further down depends on it.
    ProviderContainer::instance().overrideWith(widgetPWeekSummaryCalendarProvider, [](ProviderContainer&) {
        return std::make_shared<PublishingCalendar>();
    });
    // Two rows fall on 10 June, one with a time of day, and the first wins: Tuesday shows 4, not 9
    // or 13. The row for 20 June lies outside the week of 9 to 15 June and shows nowhere.
    gateway->queue(kCalendarCounts, {ScriptedGateway::success(R"([{"ID":1,"CalendarDate":"2025-06-10","TotalOrders":4},)"
                                                      R"({"ID":2,"CalendarDate":"2025-06-10T09:00:00","TotalOrders":9},)"
                                                      R"({"ID":3,"CalendarDate":"2025-06-20","TotalOrders":5}])")});
    WidgetWeekSummaryCalendar& shown = strip(ScreenSize::desktop);
    EXPECT_EQ(counts(shown), (QList<qint64>{0, 4, 0, 0, 0, 0, 0}));
    EXPECT_EQ(shown.cards()[1]->countLine(), "4 orders");

    // The cards' first fade is over before they are watched.
    ASSERT_TRUE(waitUntil([&] {
        return std::none_of(shown.cards().begin(), shown.cards().end(),
                            [](const WeekDayCard* card) { return card->isAnimating(); });
    }));
    // Paints still pending from the fade are handled now, before the filters are installed, so
    // they are not counted.
    QCoreApplication::processEvents();
    QList<std::shared_ptr<CountPaints>> paints;
    for (WeekDayCard* card : shown.cards()) {
        paints << std::make_shared<CountPaints>();
        card->installEventFilter(paints.last().get());
    }
    // Works on a copy of the current value: row 0 is the Tuesday row, whose count goes from 4 to
    // 6.
    WeekSummaryCalendarModel model = calendar().state().value();
    (*model.orderTotals)[0].totalOrders = 6;
    model.orderTotals->append({4, day(2025, 6, 12), 0}); // a row equal to what Thursday shows already
    static_cast<PublishingCalendar&>(calendar()).publish(model);
    EXPECT_TRUE(waitUntil([&] { return paints[1]->paints > 0; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(counts(shown), (QList<qint64>{0, 6, 0, 0, 0, 0, 0}));
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        // Tuesday repaints for its new count and Thursday because it gains a row, though its count
        // stays 0. A repaint of any other card means that the update was not limited to the cards
        // whose row changed.
        EXPECT_EQ(paints[i]->paints > 0, i == 1 || i == 3);
        shown.cards()[i]->removeEventFilter(paints[i].get());
    }
}

TEST_F(FulfilListWeekStrip, CardWidthsAndNamesFollowTheLayout) {
    clock->set(DateTime::fromParts(2025, 6, 15, 9));
    struct Phone {
        int width;
        double card;
        bool ordersWord;
    };
    // The expected widths fit a fifth of the window width less 84, kept between 44 and 150: 480
    // gives 79.2 and 484 gives 80, while 300 would give 43.2 and 1000 would give 183.2. The word
    // "orders" appears at 80 but not at 79.2.
    for (const Phone& c : QList<Phone>{{300, 44, false}, {480, 79.2, false}, {484, 80, true}, {1000, 150, true}}) {
        SCOPED_TRACE(c.width);
        WidgetWeekSummaryCalendar& shown = strip(ScreenSize::mobile, c.width);
        EXPECT_NEAR(shown.cardWidth(), c.card, 1e-9);
        EXPECT_EQ(shown.cards()[0]->countLine().contains("orders"), c.ordersWord);
        EXPECT_EQ(shown.cards()[1]->dateLine(), "Jun 10");
        EXPECT_EQ(shown.cards()[1]->weekdayLine(), "Tue");
        EXPECT_EQ(findByName<QToolButton>(&shown, "weekNext")->width(), 32);
        EXPECT_EQ(findByName<QToolButton>(&shown, "weekNext")->iconSize(), QSize(24, 24));
    }
    struct Wide {
        ScreenSize size;
        double card;
    };
    // All three run in the default 1400 window. Seven cards of 300 would need 2100, so here the
    // width follows the screen size and is not shrunk to fit.
    for (const Wide& c : QList<Wide>{{ScreenSize::tabletPortrait, 200},
                                     {ScreenSize::tabletLandscape, 230},
                                     {ScreenSize::desktop, 300}}) {
        SCOPED_TRACE(toString(c.size).toStdString());
        WidgetWeekSummaryCalendar& shown = strip(c.size);
        EXPECT_EQ(shown.cardWidth(), c.card);
        EXPECT_EQ(shown.cards()[1]->dateLine(), "June 10");
        EXPECT_EQ(shown.cards()[1]->weekdayLine(), "Tuesday");
        EXPECT_EQ(findByName<QToolButton>(&shown, "weekPrevious")->width(), 48);
        EXPECT_EQ(findByName<QToolButton>(&shown, "weekPrevious")->iconSize(), QSize(28, 28));
        EXPECT_EQ(findByName<QToolButton>(&shown, "weekPrevious")->toolTip(), "Previous week");
    }
}

TEST_F(FulfilListWeekStrip, TheLastMoveDecidesTheWeek) {
    WidgetWeekSummaryCalendar& shown = strip(ScreenSize::desktop);
    // The trailing true holds this reply back until release(); the first request below, for the
    // week of 21 December, takes it.
    gateway->queue(kCalendarCounts, {ScriptedGateway::success(R"([{"ID":1,"CalendarDate":"2026-12-22","TotalOrders":8}])"),
                             true});
    // Neither move is awaited. The second counts from the week on show, 28 December, and not from
    // the pending one, so it ends on 4 January.
    spawn(calendar().previous());
    spawn(calendar().next());
    // The strip settles on the later move although the earlier reply is still held.
    ASSERT_TRUE(settled(shown));
    EXPECT_EQ(dates(shown), week(QDate(2027, 1, 4)));
    gateway->release();
    QCoreApplication::processEvents();
    EXPECT_TRUE(waitUntil([&] { return reports.last() == Report(day(2027, 1, 4), std::nullopt); }));
    // The held reply arrives and changes nothing.
    QCoreApplication::processEvents();
    EXPECT_EQ(dates(shown), week(QDate(2027, 1, 4)));
    // If the late reply were applied, its week would return, with 8 orders on Tuesday 22 December.
    EXPECT_EQ(counts(shown), QList<qint64>(7, 0));
    EXPECT_FALSE(shown.isShowingProgress());
}

} // namespace
} // namespace qv::test
