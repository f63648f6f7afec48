#include "core/time/date_time.h"
#include "support/driven_clock.h"
#include "widgets/elements/time_ago.h"
#include "widgets/elements/time_ago_widget.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace qv {
namespace {

const DateTime kNow = DateTime::fromParts(2024, 6, 15, 14, 30, 0);

TEST(TimeAgoPhrase, EnglishDistancesBothWays) {
    struct Case {
        qint64 secondsBefore; // negative: in the future
        const char* phrase;
    };
    const qint64 hour = 3600, day = 86400;
    const Case cases[] = {
        {0, "in a few seconds"},     {44, "a few seconds ago"},   {45, "a minute ago"},
        {90, "2 minutes ago"},       {44 * 60, "44 minutes ago"}, {45 * 60, "an hour ago"},
        {20 * hour, "20 hours ago"}, {40 * hour, "a day ago"},    {3 * day, "3 days ago"},
        {45 * day, "a month ago"},   {100 * day, "3 months ago"}, {400 * day, "a year ago"},
        {800 * day, "2 years ago"},  {-2 * hour, "in 2 hours"},   {-5 * day, "in 5 days"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(timeAgoPhrase(kNow.addSecs(-c.secondsBefore), kNow), c.phrase) << c.secondsBefore;
    }
}

class TimeAgoWidgetTest : public testing::Test {
protected:
    void SetUp() override { setClock(clock_); }
    void TearDown() override { setClock(nullptr); }
    std::shared_ptr<FixedClock> clock_ = std::make_shared<FixedClock>(kNow);
};

TEST_F(TimeAgoWidgetTest, ThisMorningIsTodayAndYesterdayShowsItsDate) {
    TimeAgoWidget morning("2024-06-15T08:00:00");
    EXPECT_TRUE(morning.isToday());
    EXPECT_EQ(morning.dateLine(), "Today");
    EXPECT_EQ(morning.relativeLine(), "7 hours ago");

    TimeAgoWidget yesterday("2024-06-14T23:59:00");
    EXPECT_EQ(yesterday.dateLine(), "2024-06-14");
    EXPECT_EQ(yesterday.relativeLine(), "15 hours ago");
}

// Every 30 seconds, and not in between, the lines are made again from the time now.
TEST_F(TimeAgoWidgetTest, RefreshesEveryThirtySecondsAndCrossesMidnight) {
    using std::chrono::milliseconds;
    test::DrivenClock timers;
    // Both clocks move together; a pass holds at most one tick, at its end.
    const auto pass = [&](milliseconds by) {
        clock_->advance(by.count() * 1000);
        timers.advance(by);
        QCoreApplication::processEvents();
    };
    clock_->set(DateTime::fromParts(2024, 6, 15, 23, 59, 40));
    TimeAgoWidget row("2024-06-15T23:59:20");
    EXPECT_EQ(row.dateLine(), "Today");
    EXPECT_EQ(row.relativeLine(), "a few seconds ago");

    pass(milliseconds(29'999)); // 00:00:09.999: past midnight and 49.999 s old, as yet unshown
    EXPECT_EQ(row.dateLine(), "Today");
    EXPECT_EQ(row.relativeLine(), "a few seconds ago");
    pass(milliseconds(1)); // the tick at 00:00:10
    EXPECT_EQ(row.dateLine(), "2024-06-15");
    EXPECT_EQ(row.relativeLine(), "a minute ago");
    pass(milliseconds(30'000)); // the tick at 00:00:40 finds 80 s: still a minute
    EXPECT_EQ(row.relativeLine(), "a minute ago");
    pass(milliseconds(29'999)); // 00:01:09.999, 109.999 s old
    EXPECT_EQ(row.relativeLine(), "a minute ago");
    pass(milliseconds(1)); // the tick at 00:01:10
    EXPECT_EQ(row.relativeLine(), "2 minutes ago");
}

TEST_F(TimeAgoWidgetTest, UnreadableDateShowsTheTextAlone) {
    TimeAgoWidget row("<b>not a date</b>");
    EXPECT_EQ(row.dateLine(), "<b>not a date</b>");
    EXPECT_TRUE(row.relativeLine().isEmpty());
}

} // namespace
} // namespace qv
