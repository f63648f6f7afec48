#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <compare>
#include <memory>
#include <optional>

namespace qv {

// A point in time with microsecond precision, kept either as local time or as UTC (QDateTime
// holds only milliseconds). Equality and ordering compare the instant; isUtc() is part of the
// value only for writing.
class DateTime {
public:
    enum class Spec { Local, Utc };

    DateTime() = default; // invalid
    // Local parts are read by the one local-time rule (core/time/local_zone.h): a time the clocks
    // repeat is the earlier instant, one they skip the first instant after the gap.
    static DateTime fromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                              int millisecond = 0, int microsecond = 0, Spec spec = Spec::Local);
    static DateTime fromDate(QDate date, Spec spec = Spec::Local); // the day's first instant
    static DateTime fromMicrosecondsSinceEpoch(qint64 us, Spec spec = Spec::Local);
    static DateTime fromQDateTime(const QDateTime& dt); // UTC stays UTC, anything else becomes local
    // The current time from the injectable clock (local).
    static DateTime now();

    // Lenient ISO 8601: "2024-03-05", "2024-03-05T08:30", "2024-03-05 08:30:00.123456", with an
    // optional fraction of any length (extra digits past microseconds dropped), "Z" or an offset
    // (+hh:mm, +hhmm, +hh) making the value UTC, "T" or a space between date and time.
    // No zone means local time. Returns nullopt on anything else.
    static std::optional<DateTime> parse(QStringView text);

    bool isValid() const { return valid_; }
    bool isUtc() const { return spec_ == Spec::Utc; }
    Spec spec() const { return spec_; }

    qint64 microsecondsSinceEpoch() const { return us_; }
    // Calendar fields in the value's own zone (local or UTC).
    QDate date() const;
    QTime time() const; // to the millisecond
    int year() const { return date().year(); }
    int month() const { return date().month(); }
    int day() const { return date().day(); }
    int hour() const;
    int minute() const;
    int second() const;
    int millisecond() const;
    int microsecond() const; // 0..999, the part below the millisecond
    int weekday() const { return date().dayOfWeek(); } // 1 = Monday .. 7 = Sunday

    // ISO week of the date and its week-numbering year (30 Dec may be week 1 of the next year).
    int isoWeek() const;
    int isoWeekYear() const;

    DateTime toUtc() const;
    DateTime toLocal() const;
    QDateTime toQDateTime() const; // milliseconds only

    DateTime addMicroseconds(qint64 us) const;
    DateTime addSecs(qint64 secs) const { return addMicroseconds(secs * 1'000'000); }
    // Calendar days in the value's zone: the wall-clock time is kept across a DST change (read by the
    // local-time rule where the clocks repeat or skip it).
    DateTime addDays(int days) const;

    bool isSameDay(const DateTime& other) const; // same calendar date, each in its own zone

    // "yyyy-MM-ddTHH:mm:ss.mmm", three more digits when the microseconds are not 0, "Z" when UTC.
    QString toIso8601() const;

    friend bool operator==(const DateTime& a, const DateTime& b) {
        return a.valid_ == b.valid_ && (!a.valid_ || a.us_ == b.us_);
    }
    friend std::strong_ordering operator<=>(const DateTime& a, const DateTime& b) {
        if (a.valid_ != b.valid_) {
            return a.valid_ ? std::strong_ordering::greater : std::strong_ordering::less;
        }
        return a.us_ <=> b.us_;
    }

private:
    DateTime(qint64 us, Spec spec) : us_(us), spec_(spec), valid_(true) {}
    qint64 wall() const; // the wall clock in the value's zone, to the millisecond (see local_zone.h)

    qint64 us_ = 0;
    Spec spec_ = Spec::Local;
    bool valid_ = false;
};

// Where "now" comes from. Tests install a fixed or stepping clock.
class Clock {
public:
    virtual ~Clock() = default;
    virtual DateTime now() const = 0;
};

Clock& systemClock();
const Clock& currentClock();
// Installs a clock for the whole process; nullptr restores the system clock.
void setClock(std::shared_ptr<const Clock> clock);

// A clock that always answers the same time until it is moved.
class FixedClock : public Clock {
public:
    explicit FixedClock(DateTime at) : at_(at) {}
    DateTime now() const override { return at_; }
    void set(DateTime at) { at_ = at; }
    void advance(qint64 us) { at_ = at_.addMicroseconds(us); }

private:
    DateTime at_;
};

} // namespace qv
