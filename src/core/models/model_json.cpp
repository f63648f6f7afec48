/*
 * Adds date and nullable-text reading on top of the plain JSON readers. Failures found here are
 * thrown as JsonReadError with the key's name, so the caller can tell which field was bad.
 */
#include "core/models/model_json.h"

namespace qv::model_json {

namespace {

DateTime parseDate(const QString& text, std::string_view key) {
    const auto parsed = DateTime::parse(text);
    if (!parsed) {
        throw JsonReadError(std::string(key), "not a date: \"" + text.toStdString() + "\"");
    }
    return *parsed;
}

} // namespace

DateTime toDateTime(const ordered_json& obj, std::string_view key) {
    return parseDate(json::toText(obj, key), key);
}

std::optional<DateTime> toOptDateTime(const ordered_json& obj, std::string_view key) {
    const auto text = json::toOptText(obj, key);
    // Only an absent text skips parsing; one that is present but is no date still throws.
    return text ? std::optional(parseDate(*text, key)) : std::nullopt;
}

std::optional<QString> toNullableText(const ordered_json& obj, std::string_view key) {
    const ordered_json* v = json::find(obj, key);
    // find gives a null pointer for a missing key, which is kept apart from a key that holds JSON
    // null.
    if (v == nullptr) {
        throw JsonReadError(std::string(key), "missing");
    }
    return v->is_null() ? std::nullopt : std::optional(json::toText(obj, key));
}

} // namespace qv::model_json
