/*
 * Checks a date-time value that counts microseconds and is kept either in local time or in UTC.
 * Texts are parsed and written back, fields are compared with instants, and days are added across
 * changes of the clocks. Local results depend on the zone of the process, so tests that need a
 * certain zone set it for their own duration, and one compares the results with Qt's zone data.
 * The last part replaces the process-wide clock behind now(), also while other threads are reading
 * it.
 */
#include "core/time/date_time.h"
#include "core/time/local_zone.h"
#include "support/scoped_time_zone.h"

#include <QTimeZone>
#include <algorithm>
#include <atomic>
#include <gtest/gtest.h>
#include <ostream>
#include <thread>
#include <vector>

namespace qv {
// Readable failure messages.
void PrintTo(const DateTime& value, std::ostream* out) {
    *out << (value.isValid() ? value.toIso8601().toStdString() : std::string("(invalid)"));
}
} // namespace qv

using qv::DateTime;
using Spec = qv::DateTime::Spec;

namespace {

using qv::test::ScopedTimeZone;

// The zone lasts as long as the fixture object, which GoogleTest makes anew for each test.
class DateTimeUtc : public ::testing::Test {
    ScopedTimeZone zone_{"UTC"};
};

// Local time an hour (winter) or two (summer) ahead of UTC, with a DST change on 31 March 2024.
class DateTimeBerlin : public ::testing::Test {
    ScopedTimeZone zone_{"Europe/Berlin"};
};

// Uses EXPECT because ASSERT needs a function that returns void. After a failure the test goes on
// with an invalid value.
DateTime parsed(const char* text) {
    const auto value = DateTime::parse(QString::fromUtf8(text));
    EXPECT_TRUE(value.has_value()) << text;
    return value.value_or(DateTime());
}

} // namespace

TEST_F(DateTimeUtc, ParseThenWrite) {
    struct Case {
        const char* text;
        const char* written;
    };
    // A text without a zone is local and is written without "Z". One with an offset is turned into
    // UTC: 08:30 at +05:30 becomes 03:00Z, and 01:30 at -02 becomes 03:30Z. The fraction is
    // written with three digits, or with six when the microseconds are not zero.
    const Case cases[] = {
        {"2024-03-05T08:30:00.123456", "2024-03-05T08:30:00.123456"},
        {"2024-03-05T08:30:00.123", "2024-03-05T08:30:00.123"},
        {"2024-03-05T08:30:00.000001", "2024-03-05T08:30:00.000001"},
        {"2024-03-05T08:30:00", "2024-03-05T08:30:00.000"},
        {"2024-03-05T08:30", "2024-03-05T08:30:00.000"},
        {"2024-03-05", "2024-03-05T00:00:00.000"},
        {"2024-03-05 08:30:00.5", "2024-03-05T08:30:00.500"},
        {"2024-03-05T08:30:00.1234569", "2024-03-05T08:30:00.123456"}, // dropped, not rounded
        {"2024-03-05T08:30:00Z", "2024-03-05T08:30:00.000Z"},
        {"2024-03-05T08:30:00.123456Z", "2024-03-05T08:30:00.123456Z"},
        {"2024-03-05T08:30:00+01:00", "2024-03-05T07:30:00.000Z"},
        {"2024-03-05T08:30:00.25+0530", "2024-03-05T03:00:00.250Z"},
        {"2024-03-05T01:30-02", "2024-03-05T03:30:00.000Z"},
        {"2024-03-01T00:30:00+01:00", "2024-02-29T23:30:00.000Z"},
        {"0999-01-02", "0999-01-02T00:00:00.000"},
    };
    for (const auto& c : cases) {
        const auto value = DateTime::parse(QString::fromUtf8(c.text));
        ASSERT_TRUE(value.has_value()) << c.text;
        EXPECT_EQ(value->toIso8601().toStdString(), c.written) << c.text;
        // What was written must parse to the same instant, including the rows whose text changed.
        EXPECT_EQ(DateTime::parse(value->toIso8601()), value) << c.text;
    }
}

TEST_F(DateTimeUtc, ParseRejectsMalformedOrOutOfRange) {
    // Fields out of range are refused and not carried over: 24:00 is not the next day's midnight,
    // and 29 February fails in 2023. A zone needs a time before it, and nothing may stand before
    // or after the text.
    const char* const bad[] = {
        "",
        "garbage",
        "2024-13-01",
        "2024-00-10",
        "2024-01-32",
        "2023-02-29",
        "2024-3-5",
        "24-03-05",
        "2024-03-05T",
        "2024-03-05T08",
        "2024-03-05T25:00",
        "2024-03-05T24:00",
        "2024-03-05T08:60",
        "2024-03-05T08:30:61",
        "2024-03-05T08:30:00.",
        "2024-03-05X08:30",
        "2024-03-05Z",
        "2024-03-05T08:30:00Zx",
        "2024-03-05T08:30+1",
        "2024-03-05T08:30+25:00",
        "2024-03-05T08:30+01:60",
        " 2024-03-05",
        "2024-03-05T08:30:00 ",
        "２０２４-03-05", // digits from another script
    };
    for (const char* text : bad) {
        EXPECT_FALSE(DateTime::parse(QString::fromUtf8(text)).has_value()) << text;
    }
}

TEST_F(DateTimeUtc, FieldsAndInstantBeforeAndAfterEpoch) {
    const DateTime v = DateTime::fromParts(2024, 3, 5, 8, 30, 15, 123, 456, Spec::Utc);
    // 19787 days and 30615 seconds after the epoch, followed by the six digits of the fraction.
    EXPECT_EQ(v.microsecondsSinceEpoch(), 1'709'627'415'123'456);
    EXPECT_EQ(v.year(), 2024);
    EXPECT_EQ(v.month(), 3);
    EXPECT_EQ(v.day(), 5);
    EXPECT_EQ(v.hour(), 8);
    EXPECT_EQ(v.minute(), 30);
    EXPECT_EQ(v.second(), 15);
    EXPECT_EQ(v.millisecond(), 123);
    EXPECT_EQ(v.microsecond(), 456);
    // Weekdays count from Monday as 1, so this is a Tuesday.
    EXPECT_EQ(v.weekday(), 2);

    // One microsecond before the epoch. Plain division would round towards zero and give negative
    // fields; the fields have to count up from the second before.
    const DateTime before = DateTime::fromMicrosecondsSinceEpoch(-1, Spec::Utc);
    EXPECT_EQ(before.toIso8601(), "1969-12-31T23:59:59.999999Z");
    EXPECT_EQ(before.microsecond(), 999);
}

TEST_F(DateTimeUtc, InvalidValues) {
    EXPECT_FALSE(DateTime::fromParts(2024, 2, 30).isValid());
    // Microseconds run from 0 to 999; 1000 is not carried into the milliseconds.
    EXPECT_FALSE(DateTime::fromParts(2024, 2, 1, 0, 0, 0, 0, 1000).isValid());
    EXPECT_FALSE(DateTime::fromQDateTime(QDateTime()).isValid());
    const DateTime invalid;
    EXPECT_TRUE(invalid.toIso8601().isEmpty());
    EXPECT_FALSE(invalid.addDays(1).isValid());
    // An invalid value has no day, so it does not share one even with itself, though two invalid
    // values are equal.
    EXPECT_FALSE(invalid.isSameDay(invalid));
    EXPECT_EQ(invalid, DateTime());
    // Invalid sorts below an instant before the epoch too, so it is not treated as instant 0.
    EXPECT_LT(invalid, DateTime::fromMicrosecondsSinceEpoch(-5));
}

TEST_F(DateTimeBerlin, LocalAndUtcAreTheSameInstant) {
    const DateTime summerUtc = parsed("2024-07-01T12:00:00.123456Z");
    // Changing the zone moves the clock by two hours in summer and leaves the microseconds alone.
    EXPECT_EQ(summerUtc.toLocal().toIso8601(), "2024-07-01T14:00:00.123456");
    EXPECT_EQ(parsed("2024-01-10T09:30:00").toUtc().toIso8601(), "2024-01-10T08:30:00.000Z");

    // Equality and ordering look at the instant, not at the zone the value is kept in.
    EXPECT_EQ(parsed("2024-01-10T09:30:00"), parsed("2024-01-10T08:30:00Z"));
    // 09:30 in Berlin is 08:30 UTC in winter, so one microsecond decides each of these two
    // comparisons.
    EXPECT_LT(parsed("2024-01-10T09:30:00"), parsed("2024-01-10T08:30:00.000001Z"));
    EXPECT_GT(parsed("2024-01-10T09:30:00"), parsed("2024-01-10T08:29:59.999999Z"));

    // QDateTime keeps milliseconds only; its zone decides whether the value is UTC.
    EXPECT_EQ(summerUtc.toQDateTime(), QDateTime(QDate(2024, 7, 1), QTime(12, 0, 0, 123), Qt::UTC));
    EXPECT_TRUE(DateTime::fromQDateTime(summerUtc.toQDateTime()).isUtc());
    EXPECT_EQ(DateTime::fromQDateTime(QDateTime(QDate(2024, 7, 1), QTime(14, 0), Qt::LocalTime)).toIso8601(),
              "2024-07-01T14:00:00.000");
}

TEST_F(DateTimeBerlin, SameDayComparesEachInItsOwnZone) {
    const DateTime lastMoment = parsed("2024-03-05T23:59:59.999999");
    EXPECT_TRUE(parsed("2024-03-05").isSameDay(lastMoment));
    EXPECT_FALSE(lastMoment.isSameDay(lastMoment.addMicroseconds(1)));

    // 23:30 UTC is already 00:30 on the 6th in Berlin.
    const DateTime lateUtc = parsed("2024-03-05T23:30:00Z");
    // One instant, yet two dates: the UTC value says the 5th and the local one the 6th.
    EXPECT_FALSE(lateUtc.isSameDay(lateUtc.toLocal()));
    // Both dates read the 5th, each in its own zone, which is all that is compared.
    EXPECT_TRUE(lateUtc.isSameDay(parsed("2024-03-05T10:00:00")));
}

TEST_F(DateTimeBerlin, AddDaysKeepsWallClockTime) {
    EXPECT_EQ(parsed("2024-01-31T08:30:00.123456").addDays(1).toIso8601(), "2024-02-01T08:30:00.123456");
    // The days are counted through the calendar: one day leads to 1 February, and the other 28 end
    // on the leap day.
    EXPECT_EQ(parsed("2024-01-31T08:30:00").addDays(29).toIso8601(), "2024-02-29T08:30:00.000");
    EXPECT_EQ(parsed("2024-03-01T08:30:00").addDays(-1).toIso8601(), "2024-02-29T08:30:00.000");
    // A UTC value stays in UTC, here across the end of the year.
    EXPECT_EQ(parsed("2024-12-31T23:00:00Z").addDays(1).toIso8601(), "2025-01-01T23:00:00.000Z");

    // Across the spring DST change the day is 23 hours long.
    const DateTime noon = parsed("2024-03-30T12:00:00");
    const DateTime nextNoon = noon.addDays(1);
    EXPECT_EQ(nextNoon.toIso8601(), "2024-03-31T12:00:00.000");
    // Adding a fixed 24 hours would give 13:00 on the 31st and a difference one hour larger.
    EXPECT_EQ(nextNoon.microsecondsSinceEpoch() - noon.microsecondsSinceEpoch(),
              qint64(23) * 3600 * 1'000'000);
}

// Around every kind of change (an hour, half an hour, at midnight) a wall-clock time is the first instant
// whose clock shows it or later, found here by walking Qt's reading of the zone in quarter hours (every
// change in these zones falls on one): where the clocks repeat the time, the earlier instant; where they
// skip it, the instant they jump; where it comes once, the C library's instant. A change of zone counts
// at once.
TEST(DateTimeLocal, AroundChangesOfOffsetTheFirstInstantShowingTheTime) {
    const struct {
        const char* zone;
        // In São Paulo the change sits at midnight: on 4 November 2018 the clocks skip from 00:00
        // to 01:00, so that day has no midnight, and late on 16 February 2019 they repeat the hour
        // from 23:00.
        QDate change;
    } cases[] = {{"Europe/Berlin", QDate(2024, 3, 31)},      {"Europe/Berlin", QDate(2024, 10, 27)},
                 {"Australia/Lord_Howe", QDate(2024, 4, 7)}, {"Australia/Lord_Howe", QDate(2024, 10, 6)},
                 {"America/Sao_Paulo", QDate(2018, 11, 4)},  {"America/Sao_Paulo", QDate(2019, 2, 16)}};
    constexpr qint64 kQuarterMs = 15 * 60'000;
    for (const auto& c : cases) {
        const ScopedTimeZone zone(c.zone);
        // Names the zone directly, so this reading does not go through the process zone that the
        // tested code uses.
        const QTimeZone qt{QByteArray(c.zone)};
        // The clock every quarter hour from two days before the change to three days after it.
        const qint64 from = QDateTime(c.change.addDays(-2), QTime(0, 0), Qt::UTC).toMSecsSinceEpoch();
        std::vector<qint64> walls;
        // Five days of 96 quarter hours make 480 entries.
        for (qint64 at = from; at < from + 5 * 24 * 4 * kQuarterMs; at += kQuarterMs) {
            // The offset comes in seconds and is turned into milliseconds. Entry i holds what the
            // clock shows at i quarter hours after the start, written as if that clock were UTC.
            walls.push_back(at + qt.offsetFromUtc(QDateTime::fromMSecsSinceEpoch(at, Qt::UTC)) * 1000);
        }
        for (int day = -1; day <= 1; ++day) {
            const QDate date = c.change.addDays(day);
            for (int minutes = 0; minutes < 24 * 60; minutes += 15) {
                const QTime time(minutes / 60, minutes % 60);
                SCOPED_TRACE(std::string(c.zone) + " " + date.toString(Qt::ISODate).toStdString() + " " +
                             time.toString().toStdString());
                const qint64 wall = qv::wallMsecs(date, time);
                // The first entry at or past the wanted time, in order of real time. On 31 March
                // in Berlin 02:15 is skipped: the entries go from 01:45 to 03:00, and the one for
                // 03:00 is found. On 27 October 02:15 appears twice, and the earlier one is found.
                const auto first =
                    std::find_if(walls.begin(), walls.end(), [&](qint64 w) { return w >= wall; });
                ASSERT_NE(first, walls.end());
                // The 7 microseconds show whether the small part survives. If it were lost, taking
                // 7 away below would land in the millisecond before and the comparison would fail.
                const DateTime ours = DateTime::fromParts(date.year(), date.month(), date.day(), time.hour(),
                                                          time.minute(), 0, 0, 7);
                ASSERT_TRUE(ours.isValid());
                const qint64 ms = (ours.microsecondsSinceEpoch() - 7) / 1000;
                EXPECT_EQ(ms, from + (first - walls.begin()) * kQuarterMs);
                // Skipped times appear here no times and repeated ones twice. Only where the time
                // is unambiguous can the library's answer be demanded as well.
                if (std::count(walls.begin(), walls.end(), wall) == 1) {
                    const QDateTime library(date, time, Qt::LocalTime);
                    EXPECT_EQ(ms, library.toMSecsSinceEpoch());
                }
            }
        }
    }
    const ScopedTimeZone berlin("Europe/Berlin");
    const DateTime inBerlin = DateTime::fromParts(2024, 7, 1, 12);
    const ScopedTimeZone utc("UTC");
    // Noon is 10:00 UTC in the Berlin summer and 12:00 UTC in the second zone. A zone offset
    // remembered from the first call would make the difference 0.
    EXPECT_EQ(DateTime::fromParts(2024, 7, 1, 12).microsecondsSinceEpoch() -
                  inBerlin.microsecondsSinceEpoch(),
              qint64(2) * 3600 * 1'000'000);
}

TEST(DateTimeWeek, IsoWeekAndWeekYear) {
    struct Case {
        int year, month, day;
        int weekday, week, weekYear;
    };
    // An ISO week belongs to the year its Thursday falls in. Friday 1 January 2027 is therefore
    // still in week 53 of 2026, while Monday 29 December 2025 is already in week 1 of 2026.
    const Case cases[] = {
        {2026, 12, 28, 1, 53, 2026}, {2027, 1, 1, 5, 53, 2026}, {2027, 1, 4, 1, 1, 2027},
        {2025, 12, 29, 1, 1, 2026},  {2024, 3, 5, 2, 10, 2024},
    };
    for (const auto& c : cases) {
        // Noon keeps the date away from clock changes around midnight, as this test runs in
        // whatever zone the process has.
        const DateTime v = DateTime::fromParts(c.year, c.month, c.day, 12);
        SCOPED_TRACE(v.toIso8601().toStdString());
        EXPECT_EQ(v.weekday(), c.weekday);
        EXPECT_EQ(v.isoWeek(), c.week);
        EXPECT_EQ(v.isoWeekYear(), c.weekYear);
    }
}

class ClockTest : public ::testing::Test {
protected:
    // The clock belongs to the whole process. Taking it back here, also after a failed ASSERT,
    // keeps a fixed time out of the tests that follow.
    void TearDown() override { qv::setClock(nullptr); }
};

TEST_F(ClockTest, FixedClockDrivesNowUntilRemoved) {
    const DateTime at = DateTime::fromParts(2024, 3, 5, 8, 30, 0, 0, 0, Spec::Local);
    // The test keeps its own share, so it can move the clock after handing it over.
    const auto clock = std::make_shared<qv::FixedClock>(at);
    qv::setClock(clock);
    EXPECT_EQ(&qv::currentClock(), clock.get());
    EXPECT_EQ(DateTime::now(), at);

    // Counted in microseconds: 1500 of them show as .001500.
    clock->advance(1'500);
    EXPECT_EQ(DateTime::now().toIso8601(), "2024-03-05T08:30:00.001500");
    clock->set(at.addDays(1));
    EXPECT_EQ(DateTime::now(), at.addDays(1));

    qv::setClock(nullptr);
    EXPECT_EQ(&qv::currentClock(), &qv::systemClock());
    // The system's time read just before and just after, to the millisecond.
    const qint64 beforeUs = QDateTime::currentMSecsSinceEpoch() * 1'000;
    const DateTime now = DateTime::now();
    // The reading is cut to whole milliseconds, so now() may lie up to 999 microseconds past it.
    // One millisecond more gives a limit it must stay under.
    const qint64 afterUs = (QDateTime::currentMSecsSinceEpoch() + 1) * 1'000;
    EXPECT_FALSE(now.isUtc());
    EXPECT_GE(now.microsecondsSinceEpoch(), beforeUs);
    EXPECT_LT(now.microsecondsSinceEpoch(), afterUs);
}

// Readers must never see a clock freed under them while another thread swaps clocks.
TEST_F(ClockTest, SwappingClocksWhileReading) {
    std::atomic<bool> stop = false;
    std::vector<std::thread> readers;
    for (int i = 0; i < 4; ++i) {
        readers.emplace_back([&stop] {
            while (!stop) {
                EXPECT_TRUE(DateTime::now().isValid());
            }
        });
    }
    for (int i = 0; i < 2000; ++i) {
        // No other share is kept here, so the next swap drops the clock's last owner unless a
        // reader holds one. That is the moment the test wants to hit, 2000 times over.
        qv::setClock(std::make_shared<qv::FixedClock>(DateTime::fromMicrosecondsSinceEpoch(i)));
        qv::setClock(nullptr);
    }
    // Has to come before the joins, or they would wait forever. The threads must be joined before
    // the vector goes, since destroying a running std::thread ends the program.
    stop = true;
    for (auto& t : readers) {
        t.join();
    }
}
