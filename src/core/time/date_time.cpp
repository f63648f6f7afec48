/*
 * Converts between calendar fields, ISO text and microseconds since 1970. The middle form is a
 * wall-clock reading in milliseconds: fromParts() builds one and instantOfWall() turns it into an
 * instant, while wall() goes the other way for the date, the time and the ISO text. The zone
 * conversion sees whole milliseconds only, so the microseconds below them are split off before it
 * and added back after. The current time comes from a clock slot shared by the process and guarded
 * by a mutex.
 */
#include "core/time/date_time.h"

#include "core/time/local_zone.h"

#include <algorithm>
#include <chrono>
#include <mutex>
#include <vector>

namespace qv {

namespace {

constexpr qint64 kUsPerMs = 1'000;
constexpr qint64 kUsPerMinute = 60'000'000;

Qt::TimeSpec qtSpec(DateTime::Spec spec) {
    return spec == DateTime::Spec::Utc ? Qt::UTC : Qt::LocalTime;
}

// Reads an ISO text from left to right; every read advances only on success.
class IsoReader {
public:
    explicit IsoReader(QStringView text)
        : text_(text) {}

    bool atEnd() const { return pos_ == text_.size(); }

    bool accept(char c) {
        if (atEnd() || text_[pos_] != QLatin1Char(c)) {
            return false;
        }
        ++pos_;
        return true;
    }

    // Exactly `count` ASCII digits.
    std::optional<int> digits(int count) {
        int value = 0;
        for (int i = 0; i < count; ++i) {
            const auto d = digitAt(pos_ + i);
            if (!d) {
                return std::nullopt;
            }
            value = value * 10 + *d;
        }
        pos_ += count;
        return value;
    }

    // One or more digits after the decimal point, as microseconds; digits past the sixth are dropped.
    std::optional<int> fraction() {
        int value = 0;
        int read = 0;
        while (const auto d = digitAt(pos_)) {
            // Stopping at six digits keeps the value below 1,000,000, so the int cannot overflow.
            // Later digits are still consumed, so that a zone after them can be read.
            if (read < 6) {
                value = value * 10 + *d;
            }
            ++read;
            ++pos_;
        }
        if (read == 0) {
            return std::nullopt;
        }
        // Scales a short fraction up to microseconds: ".25" reads as 25 and is multiplied by ten
        // four times, giving 250000.
        for (int i = read; i < 6; ++i) {
            value *= 10;
        }
        return value;
    }

private:
    std::optional<int> digitAt(qsizetype at) const {
        if (at >= text_.size()) {
            return std::nullopt;
        }
        const char16_t c = text_[at].unicode();
        // Compares with the ASCII range because QChar::isDigit() would also accept the digits of
        // other scripts.
        if (c < u'0' || c > u'9') {
            return std::nullopt;
        }
        return int(c - u'0');
    }

    QStringView text_;
    qsizetype pos_ = 0;
};

// The microsecond field holds the whole fraction of the second, 0 to 999999; parse() splits it
// into milliseconds and microseconds.
struct ParsedTime {
    int hour = 0;
    int minute = 0;
    int second = 0;
    int microsecond = 0;
};

// "HH:mm", optionally ":ss" and ".fraction".
std::optional<ParsedTime> readTime(IsoReader& in) {
    const auto hour = in.digits(2);
    if (!hour || !in.accept(':')) {
        return std::nullopt;
    }
    const auto minute = in.digits(2);
    if (!minute) {
        return std::nullopt;
    }
    ParsedTime t{*hour, *minute, 0, 0};
    // A fraction is read only after seconds. In "08:30.5" the ".5" stays unread, and parse() then
    // refuses the text because it is not at the end.
    if (in.accept(':')) {
        const auto second = in.digits(2);
        if (!second) {
            return std::nullopt;
        }
        t.second = *second;
        if (in.accept('.')) {
            const auto us = in.fraction();
            if (!us) {
                return std::nullopt;
            }
            t.microsecond = *us;
        }
    }
    // Two digits can still be out of range: 24:00 and a leap second written as :60 are refused
    // here.
    if (!QTime::isValid(t.hour, t.minute, t.second)) {
        return std::nullopt;
    }
    return t;
}

// Nothing (no zone), "Z" (0) or "+hh:mm", "+hhmm", "+hh" with either sign, in minutes east of UTC.
// The outer optional fails on a malformed zone.
std::optional<std::optional<int>> readZone(IsoReader& in) {
    if (in.accept('Z')) {
        return std::optional<int>(0);
    }
    const int sign = in.accept('+') ? 1 : in.accept('-') ? -1 : 0;
    // No sign consumes nothing and means no zone; parse() refuses whatever text is left over.
    if (sign == 0) {
        return std::optional<int>();
    }
    const auto hours = in.digits(2);
    if (!hours) {
        return std::nullopt;
    }
    std::optional<int> minutes = 0;
    // "+05" ends here with 0 minutes, but a colon or any further character requires two more
    // digits, so "+05:" and "+05x" fail.
    if (in.accept(':') || !in.atEnd()) {
        minutes = in.digits(2);
    }
    if (!minutes || *hours > 23 || *minutes > 59) {
        return std::nullopt;
    }
    // The sign applies to hours and minutes together: "-03:30" gives -(3 * 60 + 30) = -210.
    return std::optional<int>(sign * (*hours * 60 + *minutes));
}

// The instant of a wall-clock reading in the given zone.
qint64 instantOfWall(qint64 wall, DateTime::Spec spec) {
    return spec == DateTime::Spec::Local ? LocalZone::inForce().instantOf(wall) : wall;
}

class SystemClock final : public Clock {
public:
    DateTime now() const override {
        using namespace std::chrono;
        const auto us = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
        return DateTime::fromMicrosecondsSinceEpoch(us, DateTime::Spec::Local);
    }
};

struct ClockSlot {
    std::mutex mutex;
    std::shared_ptr<const Clock> current; // null: the system clock
    // Replaced clocks stay alive: currentClock() hands out references another thread may still be using.
    std::vector<std::shared_ptr<const Clock>> retired;
};

ClockSlot& clockSlot() {
    static ClockSlot slot;
    return slot;
}

} // namespace

DateTime DateTime::fromParts(int year, int month, int day, int hour, int minute, int second, int millisecond,
                             int microsecond, Spec spec) {
    if (!QDate::isValid(year, month, day) || !QTime::isValid(hour, minute, second, millisecond) ||
        microsecond < 0 || microsecond > 999) {
        return {};
    }
    const qint64 wall = wallMsecs(QDate(year, month, day), QTime(hour, minute, second, millisecond));
    // The instant is in whole milliseconds, so adding 0 to 999 microseconds cannot carry into the
    // next one, before 1970 as well.
    return DateTime(instantOfWall(wall, spec) * kUsPerMs + microsecond, spec);
}

DateTime DateTime::fromDate(QDate date, Spec spec) {
    if (!date.isValid()) {
        return {};
    }
    return fromParts(date.year(), date.month(), date.day(), 0, 0, 0, 0, 0, spec);
}

DateTime DateTime::fromMicrosecondsSinceEpoch(qint64 us, Spec spec) {
    return DateTime(us, spec);
}

DateTime DateTime::fromQDateTime(const QDateTime& dt) {
    if (!dt.isValid()) {
        return {};
    }
    return DateTime(dt.toMSecsSinceEpoch() * kUsPerMs, dt.timeSpec() == Qt::UTC ? Spec::Utc : Spec::Local);
}

DateTime DateTime::now() {
    return currentClock().now();
}

std::optional<DateTime> DateTime::parse(QStringView text) {
    IsoReader in(text);
    const auto year = in.digits(4);
    if (!year || !in.accept('-')) {
        return std::nullopt;
    }
    const auto month = in.digits(2);
    if (!month || !in.accept('-')) {
        return std::nullopt;
    }
    const auto day = in.digits(2);
    if (!day || !QDate::isValid(*year, *month, *day)) {
        return std::nullopt;
    }
    ParsedTime t;
    std::optional<int> offsetMinutes;
    // A date alone keeps the zero time and no offset, so it means the start of that day in local
    // time.
    if (!in.atEnd()) {
        if (!in.accept('T') && !in.accept(' ')) {
            return std::nullopt;
        }
        const auto time = readTime(in);
        if (!time) {
            return std::nullopt;
        }
        t = *time;
        const auto zone = readZone(in);
        if (!zone || !in.atEnd()) {
            return std::nullopt;
        }
        offsetMinutes = *zone;
    }
    // Any zone, even "Z" with offset 0, makes the value UTC. For "2024-03-05T08:30+02:00" the
    // fields are first taken as 08:30 UTC, then 120 minutes are subtracted, giving 06:30 UTC.
    const Spec spec = offsetMinutes ? Spec::Utc : Spec::Local;
    const DateTime value = fromParts(*year, *month, *day, t.hour, t.minute, t.second, t.microsecond / 1000,
                                     t.microsecond % 1000, spec);
    if (!value.isValid()) {
        return std::nullopt;
    }
    // The fields were read as UTC; the offset says how far the writer's clock was ahead of it.
    return value.addMicroseconds(-qint64(offsetMinutes.value_or(0)) * kUsPerMinute);
}

QDate DateTime::date() const {
    return valid_ ? wallDate(wall()) : QDate();
}

QTime DateTime::time() const {
    return valid_ ? wallTime(wall()) : QTime();
}

// An invalid value gives -1 here and in minute(), second() and millisecond(), as a null QTime
// does, while microsecond() gives 0.
int DateTime::hour() const {
    return time().hour();
}

int DateTime::minute() const {
    return time().minute();
}

int DateTime::second() const {
    return time().second();
}

int DateTime::millisecond() const {
    return time().msec();
}

int DateTime::microsecond() const {
    if (!valid_) {
        return 0;
    }
    // Rounding down keeps the result in 0..999 before 1970: for us_ = -1 the floor is -1, and -1 +
    // 1000 gives 999. Plain division would give -1.
    return int(us_ - floorDiv(us_, kUsPerMs) * kUsPerMs);
}

int DateTime::isoWeek() const {
    return date().weekNumber();
}

int DateTime::isoWeekYear() const {
    int year = 0;
    date().weekNumber(&year);
    return year;
}

// The instant stays the same; only the zone its calendar fields are read in changes.
DateTime DateTime::toUtc() const {
    return valid_ ? DateTime(us_, Spec::Utc) : DateTime();
}

DateTime DateTime::toLocal() const {
    return valid_ ? DateTime(us_, Spec::Local) : DateTime();
}

QDateTime DateTime::toQDateTime() const {
    return valid_ ? QDateTime::fromMSecsSinceEpoch(floorDiv(us_, kUsPerMs), qtSpec(spec_)) : QDateTime();
}

DateTime DateTime::addMicroseconds(qint64 us) const {
    return valid_ ? DateTime(us_ + us, spec_) : DateTime();
}

DateTime DateTime::addDays(int days) const {
    if (!valid_) {
        return {};
    }
    const qint64 w = wall();
    // The date moves on the wall clock, not the instant by multiples of 24 hours, because a day on
    // which the clocks change is shorter or longer. The microseconds are added back, since the
    // wall reading lacks them.
    const qint64 moved = wallMsecs(wallDate(w).addDays(days), wallTime(w));
    return DateTime(instantOfWall(moved, spec_) * kUsPerMs + microsecond(), spec_);
}

bool DateTime::isSameDay(const DateTime& other) const {
    // Two invalid values are not on the same day, although operator== calls them equal.
    return valid_ && other.valid_ && date() == other.date();
}

QString DateTime::toIso8601() const {
    if (!valid_) {
        return {};
    }
    // Taken once, so that date and time come from the same zone even if the zone in force changes
    // meanwhile.
    const qint64 w = wall();
    const QDate d = wallDate(w);
    const QTime t = wallTime(w);
    QString out = QString::asprintf("%04d-%02d-%02dT%02d:%02d:%02d.%03d", d.year(), d.month(), d.day(),
                                    t.hour(), t.minute(), t.second(), t.msec());
    // The extra digits continue the fraction, so 123 ms and 45 us become ".123045", which parse()
    // reads back unchanged.
    if (const int us = microsecond(); us != 0) {
        out += QString::asprintf("%03d", us);
    }
    if (isUtc()) {
        out += QLatin1Char('Z');
    }
    return out;
}

qint64 DateTime::wall() const {
    const qint64 ms = floorDiv(us_, kUsPerMs);
    // Rounds down, so that an instant before 1970 falls in the millisecond that contains it and
    // agrees with microsecond().
    return spec_ == Spec::Local ? LocalZone::inForce().wallAt(ms) : ms;
}

Clock& systemClock() {
    static SystemClock clock;
    return clock;
}

// The lock covers only the choice of clock. The caller uses the reference after it is released,
// which is why setClock() must not destroy a replaced clock.
const Clock& currentClock() {
    ClockSlot& slot = clockSlot();
    const std::lock_guard lock(slot.mutex);
    return slot.current ? *slot.current : systemClock();
}

void setClock(std::shared_ptr<const Clock> clock) {
    ClockSlot& slot = clockSlot();
    const std::lock_guard lock(slot.mutex);
    if (clock == slot.current) {
        return;
    }
    // A clock installed a second time may already be in the list from its first replacement. That
    // entry keeps it alive, so switching between two clocks does not make the list grow.
    if (slot.current &&
        std::find(slot.retired.begin(), slot.retired.end(), slot.current) == slot.retired.end()) {
        slot.retired.push_back(std::move(slot.current));
    }
    slot.current = std::move(clock);
}

} // namespace qv
