/*
 * Reads optional DateTimes out of JSON through DateTime::parse, one reader leaving the value's
 * kind to toOptText and a lenient pair taking strings only, and writes them back as local ISO 8601
 * text or null.
 */
#include "core/json/json_dates.h"

#include <algorithm>

namespace qv::json {

std::optional<DateTime> toDateTimeIfParses(const ordered_json& obj, std::string_view key) {
    const auto text = toOptText(obj, key);
    return text ? DateTime::parse(*text) : std::nullopt;
}

std::optional<DateTime> _toDate(const ordered_json& value) {
    if (!value.is_string()) {
        return std::nullopt;
    }
    const std::string& utf8 = value.get_ref<const std::string&>();
    // A date is a short ASCII text: widened on the stack, not into a QString of its own.
    constexpr std::size_t kShort = 64;
    // One ASCII byte is one UTF-16 unit, so a plain copy widens it; the bytes of a multi-byte
    // character would come out wrong. A text of 65 bytes takes the QString path below.
    if (utf8.size() <= kShort && std::all_of(utf8.begin(), utf8.end(), [](char c) { return uchar(c) < 0x80; })) {
        char16_t wide[kShort];
        std::copy(utf8.begin(), utf8.end(), wide);
        // The buffer has no terminator, so the view must be given its length.
        const QStringView text = QStringView(wide, qsizetype(utf8.size())).trimmed();
        return text.isEmpty() ? std::nullopt : DateTime::parse(text);
    }
    const QString text = QString::fromStdString(utf8).trimmed();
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
