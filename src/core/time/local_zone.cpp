#include "core/time/local_zone.h"

#include <QByteArray>
#include <QDateTime>
#include <QTimeZone>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace qv {

namespace {

constexpr qint64 kMsPerDay = 86'400'000;
constexpr qint64 kEpochJd = 2'440'588; // 1970-01-01
// No zone's clock is as much as 26 hours from UTC.
constexpr qint64 kReachMs = 26 * 3'600'000;
// The Gregorian calendar, weekdays included, repeats every 400 years, and so do a zone's yearly rules:
// past the table's end an instant reads as the same moment whole cycles earlier. The zone files spell
// out their changes up to 2087 at most, so the table's last 400 years hold the yearly rules alone.
constexpr qint64 kCycleMs = 146'097 * kMsPerDay;
constexpr qint64 kTableEnd = 193'579 * kMsPerDay; // 2500-01-01 UTC
// Qt 6.4 does not answer from year 1 for a zone given by a rule alone, and no zone file has a change
// before 1834: the table starts in 1800 with the offset then.
constexpr qint64 kTableStart = -62'091 * kMsPerDay; // 1800-01-01 UTC

// How many cycles to go back so that the instant, and every instant within reach of it, is in the table.
qint64 cyclesPast(qint64 msecs) {
    constexpr qint64 last = kTableEnd - kReachMs;
    return msecs < last ? 0 : (msecs - last) / kCycleMs + 1;
}

const LocalZone& zoneWithId(const QByteArray& id) {
    static std::mutex mutex;
    static std::map<QByteArray, std::unique_ptr<const LocalZone>> zones;
    const std::lock_guard lock(mutex);
    std::unique_ptr<const LocalZone>& zone = zones[id];
    if (!zone) {
        zone = std::make_unique<const LocalZone>(QTimeZone(id));
    }
    return *zone;
}

// TZ, read from the environment once and again only after setZoneVariable: a conversion on any thread
// then costs no getenv, which takes no lock while qputenv does.
struct ZoneVariable {
    std::mutex mutex;
    std::atomic<quint64> changes{0};
    bool read = false;
    bool named = false; // TZ names the zone
};

ZoneVariable& zoneVariable() {
    static ZoneVariable variable;
    return variable;
}

// Qt, like the C library, reads an empty TZ or ":/etc/localtime" as the system's zone, which may be changed
// under a running process; a zone TZ names changes only with TZ.
bool namesAZone(const char* tz) {
    return tz != nullptr && *tz != '\0' && std::strcmp(tz, ":/etc/localtime") != 0;
}

bool zoneIsNamed() {
    ZoneVariable& variable = zoneVariable();
    const std::lock_guard lock(variable.mutex);
    if (!variable.read) {
        variable.named = namesAZone(std::getenv("TZ"));
        variable.read = true;
    }
    return variable.named;
}

} // namespace

void LocalZone::setZoneVariable(const std::optional<QByteArray>& value) {
    ZoneVariable& variable = zoneVariable();
    const std::lock_guard lock(variable.mutex);
    if (value) {
        qputenv("TZ", *value);
    } else {
        qunsetenv("TZ");
    }
    variable.named = value && namesAZone(value->constData());
    variable.read = true;
    variable.changes.fetch_add(1, std::memory_order_release);
}

qint64 floorDiv(qint64 a, qint64 b) {
    const qint64 q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

qint64 wallMsecs(QDate date, QTime time) {
    return (date.toJulianDay() - kEpochJd) * kMsPerDay + time.msecsSinceStartOfDay();
}

QDate wallDate(qint64 wall) {
    return QDate::fromJulianDay(kEpochJd + floorDiv(wall, kMsPerDay));
}

QTime wallTime(qint64 wall) {
    return QTime::fromMSecsSinceStartOfDay(int(wall - floorDiv(wall, kMsPerDay) * kMsPerDay));
}

const LocalZone& LocalZone::inForce() {
    struct Seen {
        const LocalZone* zone = nullptr;
        QByteArray id;
        bool named = false;
        quint64 changes = 0;
        std::chrono::steady_clock::time_point checked{};
    };
    thread_local Seen seen;
    const quint64 changes = zoneVariable().changes.load(std::memory_order_acquire);
    const auto now = seen.named ? std::chrono::steady_clock::time_point() : std::chrono::steady_clock::now();
    if (seen.zone && changes == seen.changes &&
        (seen.named || now - seen.checked < std::chrono::seconds(1))) {
        return *seen.zone;
    }
    if (!seen.zone || changes != seen.changes) {
        seen.named = zoneIsNamed();
        seen.changes = changes;
    }
    const QByteArray id = QTimeZone::systemTimeZoneId();
    if (!seen.zone || id != seen.id) {
        seen.zone = &zoneWithId(id);
        seen.id = id;
    }
    seen.checked = now;
    return *seen.zone;
}

LocalZone::LocalZone(const QTimeZone& zone)
    : offsets_{0} { // the C library reads a zone it does not know as UTC
    if (!zone.isValid()) {
        return;
    }
    QDateTime after = QDateTime::fromMSecsSinceEpoch(kTableStart, Qt::UTC);
    const QDateTime end = QDateTime::fromMSecsSinceEpoch(kTableEnd - 1, Qt::UTC);
    offsets_.front() = zone.offsetFromUtc(after);
    // Qt 6.4 lists the changes a zone file spells out and stops there (or at a change of name alone in
    // 2038); asked again from a second after the last one, it lists those of the zone's yearly rule.
    while (after < end) {
        const QList<QTimeZone::OffsetData> changes = zone.transitions(after, end);
        if (changes.isEmpty()) {
            break;
        }
        for (const QTimeZone::OffsetData& change : changes) {
            if (change.offsetFromUtc != offsets_.back()) { // Qt lists changes of name alone too
                changes_.push_back(change.atUtc.toMSecsSinceEpoch());
                offsets_.push_back(change.offsetFromUtc);
            }
        }
        after = changes.last().atUtc.addSecs(1);
    }
}

int LocalZone::offsetAt(qint64 msecs) const {
    return offsets_[segmentAt(msecs - cyclesPast(msecs) * kCycleMs)];
}

qint64 LocalZone::instantOf(qint64 wall) const {
    const qint64 shift = cyclesPast(wall) * kCycleMs;
    const qint64 w = wall - shift;
    // Instants more than a reach before the reading show an earlier one: the answer is in the first
    // segment from there whose clock gets to the reading, at it or, past a gap, at the segment's start.
    for (std::size_t s = segmentAt(w - kReachMs);; ++s) {
        const qint64 offset = qint64(offsets_[s]) * 1000;
        if (s == changes_.size() || changes_[s] + offset > w) {
            return std::max(w - offset, segmentStart(s)) + shift;
        }
    }
}

QDate LocalZone::dateOf(const DateTime& at) const {
    return at.isValid() ? wallDate(wallAt(floorDiv(at.microsecondsSinceEpoch(), 1'000))) : QDate();
}

DateTime LocalZone::startOf(QDate day) const {
    return day.isValid()
               ? DateTime::fromMicrosecondsSinceEpoch(instantOf(wallMsecs(day, QTime(0, 0))) * 1'000)
               : DateTime();
}

std::size_t LocalZone::segmentAt(qint64 msecs) const {
    return std::size_t(std::upper_bound(changes_.begin(), changes_.end(), msecs) - changes_.begin());
}

qint64 LocalZone::segmentStart(std::size_t segment) const {
    return segment == 0 ? std::numeric_limits<qint64>::min() : changes_[segment - 1];
}

} // namespace qv
