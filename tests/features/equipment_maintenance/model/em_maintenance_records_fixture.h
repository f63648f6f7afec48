#pragma once

// What the maintenance record tests share: a fixed "now" and a pinned local zone, so values read or made
// "now" compare equal and local times are written the same on every machine.

#include "core/time/date_time.h"
#include "support/scoped_time_zone.h"

#include <gtest/gtest.h>
#include <memory>

namespace qv::test {

class MaintenanceRecordsTest : public ::testing::Test {
protected:
    void SetUp() override { setClock(clock_); }
    void TearDown() override { setClock(nullptr); }
    // Summer time in Berlin: two hours ahead of UTC.
    static DateTime now() { return DateTime::fromParts(2025, 6, 4, 9, 15, 30, 250, 125); }

private:
    ScopedTimeZone zone_{"Europe/Berlin"};
    std::shared_ptr<FixedClock> clock_ = std::make_shared<FixedClock>(now());
};

} // namespace qv::test
