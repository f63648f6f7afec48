#include "core/json/json_dates.h"

namespace qv::json {

std::optional<DateTime> toDateTimeIfParses(const ordered_json& obj, std::string_view key) {
    const auto text = toOptText(obj, key);
    return text ? DateTime::parse(*text) : std::nullopt;
}

ordered_json localDateOrNull(const std::optional<DateTime>& value) {
    return value ? ordered_json(value->toLocal().toIso8601()) : ordered_json();
}

} // namespace qv::json
