#include "core/json/json_dates.h"

namespace qv::json {

std::optional<DateTime> toDateTimeIfParses(const ordered_json& obj, std::string_view key) {
    const auto text = toOptText(obj, key);
    return text ? DateTime::parse(*text) : std::nullopt;
}

std::optional<DateTime> _toDate(const ordered_json& value) {
    if (!value.is_string()) {
        return std::nullopt;
    }
    const QString text = QString::fromStdString(value.get_ref<const std::string&>()).trimmed();
    return text.isEmpty() ? std::nullopt : DateTime::parse(text);
}

std::optional<DateTime> _toDate(const ordered_json& obj, std::string_view key) {
    const ordered_json* v = find(obj, key);
    return v == nullptr ? std::nullopt : _toDate(*v);
}

ordered_json localDateOrNull(const std::optional<DateTime>& value) {
    return value ? ordered_json(value->toLocal().toIso8601()) : ordered_json();
}

} // namespace qv::json
