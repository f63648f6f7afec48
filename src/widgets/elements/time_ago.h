#pragma once

#include "core/time/date_time.h"

#include <QString>

namespace qv {

// The distance between the date and now in English words: "5 minutes ago", "in 2 hours",
// "a few seconds ago". Past dates end in "ago"; now and later ones start with "in".
QString timeAgoPhrase(const DateTime& date, const DateTime& now);

} // namespace qv
