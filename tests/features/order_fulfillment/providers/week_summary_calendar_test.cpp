/*
 * Tests the week calendar provider: which week it asks for, how it reads the day counts, and how
 * its records copy, compare and print. A watch keeps the provider alive, and building it sends the
 * first request by itself, so clock and reply have to be set before watched() is called. Later
 * fetches are called directly with a model and return a new one. The fixed clock makes the current
 * week, and values that fall back to the current time, predictable.
 */
#include "core/state/provider_container.h"
#include "core/state/watch.h"
#include "features/order_fulfillment/providers/widget_p_week_summary_calendar.h"
#include "features/orders/data/order_fulfillment_service.h"
#include "support/run_task.h"
#include "support/scripted_gateway.h"

#include <QHash>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

const QString kCounts = OrderFulfillmentService::kCalendarCountsProcedure;

class WeekCalendarTest : public testing::Test {
protected:
    void SetUp() override {
        setClock(clock);
        ApiGateway::setInstance(gateway);
    }
    void TearDown() override {
        ApiGateway::setInstance(nullptr);
        setClock(nullptr);
    }
    static DateTime march(int day, int hour = 0) { return DateTime::fromParts(2026, 3, day, hour); }
    // Starts a watch if none is active and waits until the first load has settled. After
    // watch.reset() the next call therefore builds a new calendar.
    WidgetPWeekSummaryCalendar& watched() {
        if (!watch.isActive()) {
            watch = Watch<WidgetPWeekSummaryCalendar>(container, widgetPWeekSummaryCalendarProvider);
        }
        // Not an ASSERT, because GoogleTest's fatal checks need a function returning void. After a
        // timeout the test goes on with the provider as it is.
        EXPECT_TRUE(waitUntil([this] { return watch->state().hasValue() && !watch->state().isLoading(); }));
        return *watch;
    }

    std::shared_ptr<FixedClock> clock = std::make_shared<FixedClock>(march(4, 15)); // a Wednesday
    std::shared_ptr<ScriptedGateway> gateway = std::make_shared<ScriptedGateway>();
    ProviderContainer container;
    // Declared after the container so that it is destroyed first, since members go in reverse
    // order.
    Watch<WidgetPWeekSummaryCalendar> watch;
};

TEST_F(WeekCalendarTest, TheFirstWeekIsTheCurrentIsoWeek) {
    struct Case {
        const char* name;
        DateTime now;
        QString request;
        DateTime start;
    };
    // Weeks run from Monday to Sunday, and the time of day does not matter: Sunday 8 March at
    // 23:00 still belongs to the week of 2 March, and Monday at midnight already does. Friday 1
    // January 2027 lies in the week that begins on 28 December 2026, so the start may fall in the
    // year before.
    const QList<Case> cases{
        {"Wednesday", march(4, 15), R"({"dateWeekStart":"2026-03-02","dateWeekEnd":"2026-03-08"})", march(2)},
        {"Sunday", march(8, 23), R"({"dateWeekStart":"2026-03-02","dateWeekEnd":"2026-03-08"})", march(2)},
        {"Monday", march(2), R"({"dateWeekStart":"2026-03-02","dateWeekEnd":"2026-03-08"})", march(2)},
        {"New Year", DateTime::fromParts(2027, 1, 1, 9),
         R"({"dateWeekStart":"2026-12-28","dateWeekEnd":"2027-01-03"})", DateTime::fromParts(2026, 12, 28)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The clock and the reply come before watched(), because building the provider reads the
        // one and uses up the other.
        clock->set(c.now);
        gateway->calls.clear();
        gateway->queue(kCounts, {ScriptedGateway::success("[]")});
        // A copy, so the model stays valid when the provider is disposed at the end of the round.
        const WeekSummaryCalendarModel model = watched().state().value();
        ASSERT_EQ(gateway->calls.size(), 1);
        EXPECT_EQ(gateway->calls[0].jsonText, c.request);
        EXPECT_EQ(model.dateWeekStart, c.start);
        EXPECT_EQ(model.dateWeekEnd, c.start.addDays(6));
        EXPECT_EQ(model.selectedDate, std::nullopt);
        // The list is present but empty. An empty reply is a result, unlike the missing totals of
        // a model that was never filled.
        EXPECT_EQ(model.orderTotals, QList<WeekSummaryCalendarTotalsModel>{});
        // Disposed with its last watcher; the next one starts again.
        watch.reset();
        QCoreApplication::processEvents();
        EXPECT_FALSE(container.isAlive(widgetPWeekSummaryCalendarProvider));
    }
}

TEST_F(WeekCalendarTest, CountsAreReadLeniently) {
    gateway->queue(kCounts, {ScriptedGateway::success("[]")});
    WidgetPWeekSummaryCalendar& calendar = watched();
    const qint64 epochMs = march(3).toQDateTime().toMSecsSinceEpoch();
    // Three tolerated shapes: a fractional id is cut, 1.9 to 1, and a date may be epoch
    // milliseconds; a missing id or total becomes 0; a null date becomes the current time. The
    // last can be compared exactly because the clock stands still.
    gateway->queue(kCounts,
                   {ScriptedGateway::success(QString(R"([{"ID":1.9,"CalendarDate":%1,"TotalOrders":3},)"
                                                     R"({"CalendarDate":"2026-03-04T00:00:00"},)"
                                                     R"({"ID":null,"CalendarDate":null,"TotalOrders":null}])")
                                                 .arg(epochMs))});
    const WeekSummaryCalendarModel picked =
        WidgetPWeekSummaryCalendar::weekOf(march(4)).copyWith({.selectedDate = march(4)});
    const WeekSummaryCalendarModel got = runTask(calendar.fetchWeekData(picked));
    ASSERT_TRUE(got.orderTotals);
    EXPECT_EQ(*got.orderTotals, (QList<WeekSummaryCalendarTotalsModel>{
                                    {1, march(3), 3}, {0, march(4), 0}, {0, DateTime::now(), 0}}));
    // The selected day is taken over from the model passed in, as the reply does not contain it.
    EXPECT_EQ(got.selectedDate, march(4));

    struct Case {
        const char* name;
        ApiResult reply;
    };
    // A total sent as text spoils the whole reply, not just its row. The null date beside it is
    // not the cause, since a null date was accepted above.
    const QList<Case> cases{
        {"count as text", ScriptedGateway::success(R"([{"ID":1,"CalendarDate":null,"TotalOrders":"3"}])")},
        {"refused", ScriptedGateway::failure("Server error")},
        {"no list", ScriptedGateway::success("{}")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gateway->queue(kCounts, {c.reply});
        // A failed fetch gives back the totals of the model it was handed, so the calendar keeps
        // its last counts.
        const WeekSummaryCalendarModel kept = runTask(calendar.fetchWeekData(got));
        EXPECT_EQ(kept.orderTotals, got.orderTotals);
        EXPECT_EQ(kept.selectedDate, march(4));
    }
}

TEST_F(WeekCalendarTest, RecordsCopyCompareAndWrite) {
    const WeekSummaryCalendarModel week = WidgetPWeekSummaryCalendar::weekOf(march(4));
    const WeekSummaryCalendarModel picked = week.copyWith({.selectedDate = march(5)});
    EXPECT_EQ(picked.copyWith({}).selectedDate, std::nullopt); // kept only when passed on
    EXPECT_EQ(picked.copyWith({.selectedDate = picked.selectedDate}).selectedDate, march(5));

    // Week end and totals differ here, yet the records are equal: neither takes part in the
    // comparison. A change in these two alone cannot be noticed with ==.
    const WeekSummaryCalendarModel other =
        picked.copyWith({.dateWeekEnd = march(20),
                         .selectedDate = march(5),
                         .orderTotals = QList<WeekSummaryCalendarTotalsModel>{{1, march(5), 2}}});
    EXPECT_EQ(other, picked);
    // Equal records must hash alike, or a QHash would hold both as separate keys.
    EXPECT_EQ(qHash(other), qHash(picked));
    // The selected day does count, whether it is another day or none at all.
    EXPECT_NE(picked.copyWith({.selectedDate = march(6)}), picked);
    EXPECT_NE(picked, week);
    const WeekSummaryCalendarTotalsModel day{1, march(5), 2};
    // Unlike the week model, a day's record compares its total.
    EXPECT_NE(day, (WeekSummaryCalendarTotalsModel{1, march(5), 3}));
    EXPECT_EQ(qHash(day), qHash(WeekSummaryCalendarTotalsModel{1, march(5), 2}));
    EXPECT_EQ(day.toJson(), R"({"ID":1,"CalendarDate":"2026-03-05T00:00:00.000","TotalOrders":2})");
    EXPECT_EQ(day.toString(),
              "WeekSummaryCalendarTotalsModel(id: 1, calendarDate: 2026-03-05T00:00:00.000, totalOrders: 2)");
    // The text leaves out the week end and the totals, while the JSON below writes them and shows
    // unset values as null.
    EXPECT_EQ(picked.toString(), "WeekSummaryCalendarModel(dateWeekStart: 2026-03-02T00:00:00.000, "
                                 "selectedDate: 2026-03-05T00:00:00.000, orders: null)");
    // A day without a time of day is read as that day's midnight.
    EXPECT_EQ(WeekSummaryCalendarTotalsModel::fromMap(
                  json::parse(QStringLiteral(R"({"ID":2,"CalendarDate":"2026-03-05","TotalOrders":4})"))),
              (WeekSummaryCalendarTotalsModel{2, march(5), 4}));

    EXPECT_EQ(week.toJson(),
              R"({"dateWeekStart":"2026-03-02T00:00:00.000","dateWeekEnd":"2026-03-08T00:00:00.000",)"
              R"("selectedDate":null,"orders":null,"orderTotals":null})");
    const WeekSummaryCalendarModel empty = WeekSummaryCalendarModel::empty();
    // The empty model starts at the current moment, not on a Monday: 4 March 15:00 to 10 March
    // 15:00.
    EXPECT_EQ(empty.dateWeekStart, DateTime::now());
    EXPECT_EQ(empty.dateWeekEnd, DateTime::now().addDays(6));
    // Fatal, because the optional is dereferenced below. The placeholder page counts as loading,
    // so it does not pass for a finished empty list.
    ASSERT_TRUE(empty.orders);
    EXPECT_TRUE(empty.orders->isLoading);
    EXPECT_TRUE(empty.orders->hasMore);
    EXPECT_EQ(empty.orders->page, 1);
    EXPECT_EQ(empty.orderTotals, std::nullopt);
}

} // namespace
} // namespace qv::test
