#pragma once

#include "core/time/local_zone.h"

#include <QByteArray>
#include <QtGlobal>
#include <ctime>

namespace qv::test {

// Pins the process time zone for one test, so local-time results do not depend on the machine.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone)
        : hadZone_(qEnvironmentVariableIsSet("TZ"))
        , oldZone_(qgetenv("TZ")) {
        LocalZone::setZoneVariable(QByteArray(zone));
        tzset();
    }
    ~ScopedTimeZone() {
        LocalZone::setZoneVariable(hadZone_ ? std::optional(oldZone_) : std::nullopt);
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    bool hadZone_;
    QByteArray oldZone_;
};

} // namespace qv::test
