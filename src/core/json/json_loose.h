#pragma once

#include "core/json/json.h"

#include <QList>
#include <QString>
#include <optional>
#include <string_view>

namespace qv::json {

// More reading rules, for rows whose producer is loose about kinds (see json.h for the strict ones).

// A text that holds JSON, read as QString::trimmed() would leave it (white space at either end dropped,
// invalid UTF-8 read as U+FFFD) without the round trip through UTF-16: nullopt when blank; throws as parse().
std::optional<ordered_json> parseTrimmed(std::string_view utf8);
// The same text read as forEachElement reads it: nullopt when blank, else whether it holds an array.
std::optional<bool> forEachElementTrimmed(std::string_view utf8, const ElementReader& each);

// Any value as text: a text as it is, a number (or any other value) as its compact JSON (12, 12.5,
// true); absent or null gives "". Never fails.
QString toAnyText(const ordered_json& obj, std::string_view key);
// ... with `fallback` for absent or null.
QString toAnyText(const ordered_json& obj, std::string_view key, const QString& fallback);

// A flag only a number sets: true for 1 (or 1.0); true, "1", absent and anything else give false.
bool toNumberFlag(const ordered_json& obj, std::string_view key);

// Lenient integer: an integer as it is, any other number truncated toward zero, a text trimmed and read
// as a decimal integer with an optional sign ("0x" reads hexadecimal). Anything else, a text that is no
// integer and a number no qint64 holds give the fallback. Never fails.
qint64 _toInt(const ordered_json& value, qint64 fallback = 0);
qint64 _toInt(const ordered_json& obj, std::string_view key, qint64 fallback = 0);

// Lenient integer list: an array, or a text holding the JSON of one, each element through _toInt with
// fallback 0. A blank text, a text that is no JSON array and any other value give an empty list.
QList<qint64> _toIntList(const ordered_json& value);
QList<qint64> _toIntList(const ordered_json& obj, std::string_view key);

} // namespace qv::json
