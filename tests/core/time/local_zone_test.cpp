// The one rule of local time on the days that matter: a midnight the clocks repeat (falling back from
// 01:00 to 00:00), a day without one (springing forward at 00:00), changes a minute after midnight,
// and an ordinary zone; the zone's clock to compare with is Qt's own reading of the zone file.
#include "core/time/date_time.h"
#include "core/time/local_zone.h"
#include "support/scoped_time_zone.h"

#include <QTimeZone>
#include <algorithm>
#include <gtest/gtest.h>
#include <numeric>
#include <random>
#include <string>
#include <vector>

using qv::DateTime;
using qv::test::ScopedTimeZone;

namespace {

constexpr qint64 kUsPerSecond = 1'000'000;
constexpr qint64 kUsPerHour = 3'600 * kUsPerSecond;

std::string utcText(qint64 us) {
    return DateTime::fromMicrosecondsSinceEpoch(us, DateTime::Spec::Utc).toIso8601().toStdString();
}

QDateTime utcAt(qint64 ms) {
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC);
}

// A zone's clock as Qt reads it from the zone file, in microseconds counted as if the wall clock were UTC.
class QtClock {
public:
    explicit QtClock(const char* zone)
        : zone_(QByteArray(zone)) {
        const auto changes = zone_.transitions(QDateTime(QDate(1980, 1, 1), QTime(0, 0), Qt::UTC),
                                               QDateTime(QDate(2038, 1, 1), QTime(0, 0), Qt::UTC));
        for (const auto& change : changes) {
            changes_.push_back(change.atUtc.toMSecsSinceEpoch() * 1000);
        }
    }

    bool isValid() const { return zone_.isValid(); }
    qint64 wallAt(qint64 us) const { return us + zone_.offsetFromUtc(utcAt(us / 1000)) * kUsPerSecond; }
    QDate dateAt(qint64 us) const { return qv::wallDate(wallAt(us) / 1000); }

    // The highest reading from `from` up to just before `to`: between two changes the clock runs
    // forward, so it is read just before each change and just before `to`.
    qint64 highestBefore(qint64 from, qint64 to) const {
        qint64 highest = wallAt(to - 1);
        for (auto it = std::upper_bound(changes_.begin(), changes_.end(), from);
             it != changes_.end() && *it < to; ++it) {
            highest = std::max(highest, wallAt(*it - 1));
        }
        return highest;
    }

private:
    QTimeZone zone_;
    std::vector<qint64> changes_;
};

// Failures of a long run, the first few spelled out.
class Findings {
public:
    void add(const std::string& text) {
        if (count_++ < 10) {
            texts_ += text + "\n";
        }
    }
    int count() const { return count_; }
    const std::string& texts() const { return texts_; }

private:
    int count_ = 0;
    std::string texts_;
};

} // namespace

// Every midnight from 1990 to 2037, read forward, backward and shuffled among unrelated conversions,
// is the same instant each time: the first instant whose clock reads the day's 00:00 or later, which
// shows that day while the second before it shows the day before.
TEST(LocalTimeRule, EveryDayStartsAtItsFirstInstantInAnyOrder) {
    const struct {
        const char* zone;
        int lastYear;
    } zones[] = {
        {"America/Havana", 2037},    // falls back from 01:00 to 00:00, springs forward from 00:00
        {"Asia/Gaza", 2037},         // changes at 00:00 both ways, some years a minute after it
        {"America/St_Johns", 2037},  // changed a minute after midnight until 2011
        {"America/Sao_Paulo", 2018}, // sprang forward at 00:00 until it stopped changing
        {"Europe/Berlin", 2037},     // changes in the night, never near midnight
    };
    for (const auto& z : zones) {
        SCOPED_TRACE(z.zone);
        const ScopedTimeZone inZone(z.zone);
        const QtClock clock(z.zone);
        ASSERT_TRUE(clock.isValid()) << "no zone file for " << z.zone << ": is tzdata installed?";

        std::vector<QDate> days;
        for (QDate d(1990, 1, 1); d.year() <= z.lastYear; d = d.addDays(1)) {
            days.push_back(d);
        }
        const auto startOf = [](QDate day) { return DateTime::fromDate(day).microsecondsSinceEpoch(); };
        std::vector<qint64> starts;
        for (const QDate day : days) {
            starts.push_back(startOf(day));
        }

        Findings findings;
        const auto readAgain = [&](std::size_t i, const char* how) {
            if (const qint64 again = startOf(days[i]); again != starts[i]) {
                findings.add(days[i].toString(Qt::ISODate).toStdString() + " read " + how + ": " +
                             utcText(again) + ", first read " + utcText(starts[i]));
            }
        };
        for (std::size_t i = days.size(); i-- > 0;) {
            readAgain(i, "backward");
        }
        std::vector<std::size_t> order(days.size());
        std::iota(order.begin(), order.end(), 0);
        std::mt19937 random(7);
        std::shuffle(order.begin(), order.end(), random);
        for (const std::size_t i : order) {
            const unsigned r = random();
            // Other times of other years, far past and future ones too, and instants read as local.
            (void)DateTime::fromParts(1800 + int(r % 1200), 1 + int(r % 12), 1 + int(r % 28), int(r % 24),
                                      int(r % 60));
            (void)DateTime::fromMicrosecondsSinceEpoch((qint64(r) * 8 - (qint64(1) << 34)) * kUsPerSecond)
                .date();
            readAgain(i, "shuffled");
        }

        for (std::size_t i = 0; i < days.size(); ++i) {
            const qint64 start = starts[i];
            const qint64 midnight = qv::wallMsecs(days[i], QTime(0, 0)) * 1000;
            const QDate dayBefore = days[i].addDays(-1);
            const DateTime ours = DateTime::fromMicrosecondsSinceEpoch(start);
            const bool first = clock.wallAt(start) >= midnight &&
                               clock.highestBefore(midnight - 26 * kUsPerHour, start) < midnight;
            if (ours.date() != days[i] || ours.addSecs(-1).date() != dayBefore ||
                clock.dateAt(start) != days[i] || clock.dateAt(start - kUsPerSecond) != dayBefore || !first) {
                findings.add(days[i].toString(Qt::ISODate).toStdString() + " starts at " + utcText(start) +
                             " (" + ours.toIso8601().toStdString() + "), a second before it reads " +
                             ours.addSecs(-1).toIso8601().toStdString() +
                             (first ? "" : "; an earlier instant reads its midnight"));
            }
        }
        EXPECT_EQ(findings.count(), 0) << findings.texts();
    }
}

// Wall-clock readings the clocks repeat or skip, and the day starts that follow from them.
TEST(LocalTimeRule, RepeatedAndSkippedReadings) {
    const struct {
        const char* zone;
        int year, month, day, hour, minute;
        const char* instant;
        const char* reads; // the local clock at that instant
    } cases[] = {
        {"America/Havana", 2024, 11, 3, 0, 0, "2024-11-03T04:00:00.000Z", "2024-11-03T00:00:00.000"},
        {"America/Havana", 2024, 11, 3, 0, 30, "2024-11-03T04:30:00.000Z", "2024-11-03T00:30:00.000"},
        {"America/Havana", 2024, 3, 10, 0, 0, "2024-03-10T05:00:00.000Z", "2024-03-10T01:00:00.000"},
        {"America/Havana", 2024, 3, 10, 0, 45, "2024-03-10T05:00:00.000Z", "2024-03-10T01:00:00.000"},
        {"America/Sao_Paulo", 2018, 11, 4, 0, 0, "2018-11-04T03:00:00.000Z", "2018-11-04T01:00:00.000"},
        {"America/St_Johns", 2010, 11, 7, 0, 0, "2010-11-07T02:30:00.000Z", "2010-11-07T00:00:00.000"},
        {"America/St_Johns", 2010, 11, 6, 23, 30, "2010-11-07T02:00:00.000Z", "2010-11-06T23:30:00.000"},
        {"Asia/Gaza", 2015, 10, 23, 0, 0, "2015-10-22T21:00:00.000Z", "2015-10-23T00:00:00.000"},
        {"Europe/Berlin", 2024, 3, 31, 2, 30, "2024-03-31T01:00:00.000Z", "2024-03-31T03:00:00.000"},
        {"Europe/Berlin", 2024, 10, 27, 2, 30, "2024-10-27T00:30:00.000Z", "2024-10-27T02:30:00.000"},
        {"Europe/Berlin", 2024, 10, 27, 0, 0, "2024-10-26T22:00:00.000Z", "2024-10-27T00:00:00.000"},
        {"Europe/Berlin", 2900, 7, 1, 12, 0, "2900-07-01T10:00:00.000Z", "2900-07-01T12:00:00.000"},
        {"Europe/Berlin", 2900, 1, 1, 12, 0, "2900-01-01T11:00:00.000Z", "2900-01-01T12:00:00.000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + c.instant);
        const ScopedTimeZone inZone(c.zone);
        const DateTime at = DateTime::fromParts(c.year, c.month, c.day, c.hour, c.minute);
        EXPECT_EQ(at.toUtc().toIso8601(), c.instant);
        EXPECT_EQ(at.toIso8601(), c.reads);
    }
}
