#pragma once

// Reading rules the records share that core/json does not offer (yet): dates in ISO text and lists of
// records.

#include "core/json/json.h"
#include "core/time/date_time.h"

#include <QList>
#include <QString>
#include <optional>
#include <string>
#include <string_view>

namespace qv::model_json {

// An ISO 8601 text that must parse. Missing, null, another kind or a text that is no date fails.
DateTime toDateTime(const ordered_json& obj, std::string_view key);
// Absent or null gives nullopt; otherwise as toDateTime.
std::optional<DateTime> toOptDateTime(const ordered_json& obj, std::string_view key);

// Nullable text: the key must be present; null gives nullopt, a text itself, another kind fails.
std::optional<QString> toNullableText(const ordered_json& obj, std::string_view key);

// Every element of a JSON array read by Record::fromJson, in order.
template <typename Record> QList<Record> readList(const ordered_json& list, std::string_view what) {
    if (!list.is_array()) {
        throw JsonReadError(std::string(what), std::string("expected a list, got ") + list.type_name());
    }
    QList<Record> out;
    out.reserve(static_cast<qsizetype>(list.size()));
    for (const auto& item : list) {
        out.append(Record::fromJson(item));
    }
    return out;
}

template <typename Record> ordered_json writeList(const QList<Record>& records) {
    ordered_json out = ordered_json::array();
    for (const auto& r : records) {
        out.push_back(r.toJson());
    }
    return out;
}

} // namespace qv::model_json
