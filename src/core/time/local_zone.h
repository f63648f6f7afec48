#pragma once

#include "core/time/date_time.h"

#include <QByteArray>
#include <QDate>
#include <QTime>
#include <QtGlobal>
#include <optional>
#include <vector>

class QTimeZone;

namespace qv {

// Division rounding toward minus infinity, so instants before 1970 keep a positive remainder.
qint64 floorDiv(qint64 a, qint64 b);

// A wall-clock reading as milliseconds: the date and time counted from 1970-01-01 00:00 as if they were
// UTC. Adding whole days to it keeps the time of day.
qint64 wallMsecs(QDate date, QTime time);
QDate wallDate(qint64 wall);
QTime wallTime(qint64 wall);

// Local time, by one rule for every date the client reads, writes or counts in days. A wall-clock
// reading is the first instant whose local clock shows it or later: where it happens twice (clocks
// fall back) that is the earlier instant, where it does not happen (clocks spring forward) the first
// instant after the gap, and a day starts at its first instant. Nothing depends on what was converted
// before.
class LocalZone {
public:
    // The zone in force now: the one TZ names, else the system's (looked at again after a second).
    // Zones are kept for the life of the process, so the reference stays good.
    static const LocalZone& inForce();
    // Sets TZ for the process, or unsets it (nullopt), as every place that changes it must: conversions read
    // the variable once per change, not on every call.
    static void setZoneVariable(const std::optional<QByteArray>& value);

    explicit LocalZone(const QTimeZone& zone);

    int offsetAt(qint64 msecs) const; // seconds east of UTC at an instant
    qint64 wallAt(qint64 msecs) const { return msecs + qint64(offsetAt(msecs)) * 1000; }
    qint64 instantOf(qint64 wall) const; // by the rule above

    // In this zone, for callers that read many: at.toLocal().date(), and DateTime::fromDate(day).
    QDate dateOf(const DateTime& at) const;
    DateTime startOf(QDate day) const;

private:
    std::size_t segmentAt(qint64 msecs) const;
    qint64 segmentStart(std::size_t segment) const;

    // Qt answers an offset in about 150 ns and a wall-clock reading takes two or three; the week rule
    // reads thousands per redraw. So the zone's changes up to the table's end are read from Qt once:
    // segment i runs from changes_[i - 1] (or the beginning of time) to changes_[i] with offsets_[i].
    std::vector<qint64> changes_;
    std::vector<int> offsets_;
};

} // namespace qv
