#pragma once

// Date-times read from ISO 8601 text. The strict rule (a text that must parse) is
// model_json::toDateTime / toOptDateTime in core/models.

#include "core/json/json.h"
#include "core/time/date_time.h"

#include <optional>
#include <string_view>

namespace qv::json {

// Absent, null or a text that is no date gives nullopt; a value of another kind than text still fails.
std::optional<DateTime> toDateTimeIfParses(const ordered_json& obj, std::string_view key);

// Lenient date: only a text counts; trimmed and read by DateTime::parse. A blank text, a text that is no
// date and a value of any other kind give nullopt. Never fails.
std::optional<DateTime> _toDate(const ordered_json& value);
std::optional<DateTime> _toDate(const ordered_json& obj, std::string_view key);

// The local time as "yyyy-MM-ddTHH:mm:ss.mmm" (three more digits for microseconds), or null when absent.
ordered_json localDateOrNull(const std::optional<DateTime>& value);

} // namespace qv::json
