#pragma once

#include "core/time/date_time.h"

#include <QString>
#include <optional>

namespace qv {

// Order dates as the order lists and views show them, in English: "Mar 04, 2025".
QString orderDayText(const DateTime& date);
QString orderDayText(const std::optional<DateTime>& date); // "" when not set
// "Mar 04, 2025 14:05".
QString orderDayTimeText(const DateTime& date);

} // namespace qv
