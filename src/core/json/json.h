#pragma once

// JSON on the wire: nlohmann's ordered_json keeps key order and tells 12 from 12.0.
// Every record reads through the helpers below, one per reading rule, so a rule is written once.

#include <nlohmann/json.hpp>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace nlohmann {
template <>
struct adl_serializer<QString> {
    static void to_json(ordered_json& j, const QString& s) { j = s.toStdString(); }
    static void to_json(json& j, const QString& s) { j = s.toStdString(); }
    template <typename Json>
    static void from_json(const Json& j, QString& s) {
        s = QString::fromStdString(j.template get<std::string>());
    }
};
} // namespace nlohmann

namespace qv {

using ordered_json = nlohmann::ordered_json;

// A value that is missing where it is required, or of the wrong kind. Names the key.
class JsonReadError : public std::runtime_error {
public:
    JsonReadError(std::string key, const std::string& what);
    const std::string& key() const { return key_; }

private:
    std::string key_;
};

namespace json {

// Parsing and writing. parse() throws JsonReadError (key "") on text that is not JSON or nests over 512 deep.
ordered_json parse(std::string_view text);
ordered_json parse(const QString& text);
ordered_json parse(const QByteArray& text);

// A text with this many bytes of its own free after its end (reserved) is read where it lies; any other
// is copied first.
inline constexpr qsizetype kReadPadding = 64;
bool hasReadPadding(const QByteArray& text);

// parse() for a document that carries one large text, such as a reply's payload: the root object's text
// under `key` is moved to `taken` as it is read (its bytes, with kReadPadding), and the document holds ""
// in its place. Without such a text `taken` is left alone. Anything else is read as by parse(). The text
// is let go of (emptied) once it is read, before the large text is copied out.
ordered_json parseTakingText(QByteArray text, std::string_view key, QByteArray& taken);
// A JSON array read element by element: each is built as parse() builds it and handed to `each` (with the
// array's length) before the next is built, so that a long list is never held whole. False when the text
// holds JSON but no array; throws as parse() does on any other text.
using ElementReader = std::function<void(const ordered_json& element, std::size_t count)>;
bool forEachElement(std::string_view text, const ElementReader& each);
// ... letting go of the text (emptied) as soon as it is read, before the elements are built.
bool forEachElement(QByteArray text, const ElementReader& each);
// A text's value as a QString. While a long list is read element by element, a short text equal to one
// read before in the same list shares its characters: rows repeat their statuses, rooms and names, and a
// long list then holds and frees each of them once rather than once a row.
QString textOf(std::string_view utf8);
// Compact text (no spaces), UTF-8 kept as it is; invalid UTF-8 in a text is replaced by U+FFFD.
std::string writeCompact(const ordered_json& value);
QString writeCompactText(const ordered_json& value);
// An optional value as written: null when absent (writers keep every key).
template <typename T> ordered_json orNull(const std::optional<T>& value) {
    return value ? ordered_json(*value) : ordered_json();
}
// ... with the value's own toJson().
template <typename T> ordered_json recordOrNull(const std::optional<T>& value) {
    return value ? value->toJson() : ordered_json();
}

// The value under a key, or nullptr when the key is absent (or `obj` is no object).
const ordered_json* find(const ordered_json& obj, std::string_view key);
// The object itself; throws when it is not an object (key names what was being read).
const ordered_json& requireObject(const ordered_json& value, std::string_view what = "");

// Strict integer: an integer number (12 but not 12.0 nor "12").
qint64 toInt(const ordered_json& obj, std::string_view key);
// ... absent or null gives the fallback; any other kind still fails.
qint64 toInt(const ordered_json& obj, std::string_view key, qint64 fallback);
std::optional<qint64> toOptInt(const ordered_json& obj, std::string_view key);

// Any number, truncated toward zero (2.9 -> 2, -2.9 -> -2).
qint64 toIntTruncated(const ordered_json& obj, std::string_view key);
qint64 toIntTruncated(const ordered_json& obj, std::string_view key, qint64 fallback);
std::optional<qint64> toOptIntTruncated(const ordered_json& obj, std::string_view key);

// Real only: a number with a fraction part or exponent in the text (2.0 but not 2).
double toReal(const ordered_json& obj, std::string_view key);
double toReal(const ordered_json& obj, std::string_view key, double fallback);
std::optional<double> toOptReal(const ordered_json& obj, std::string_view key);

// Any number, as a real (2 and 2.0 both give 2.0).
double toNumber(const ordered_json& obj, std::string_view key);
double toNumber(const ordered_json& obj, std::string_view key, double fallback);

// Text. toText requires a text; toTextOrEmpty reads null and absent as "".
QString toText(const ordered_json& obj, std::string_view key);
QString toTextOrEmpty(const ordered_json& obj, std::string_view key);
QString toText(const ordered_json& obj, std::string_view key, const QString& fallback);
// ... as the UTF-8 bytes it holds, for a text read again as JSON rather than shown.
QByteArray toUtf8TextOrEmpty(const ordered_json& obj, std::string_view key);
// Optional text: absent or null gives nullopt; another kind fails.
std::optional<QString> toOptText(const ordered_json& obj, std::string_view key);

// Boolean: true or false only.
bool toBool(const ordered_json& obj, std::string_view key);
bool toBool(const ordered_json& obj, std::string_view key, bool fallback);

// Truthy: true when the value is the boolean true or the number 1; anything else (and absent) is false.
bool isTruthy(const ordered_json& value);
bool toTruthy(const ordered_json& obj, std::string_view key);

// A list given either as a JSON array or as a text holding the JSON of an array.
// Absent or null gives an empty array; anything else fails.
ordered_json toListOrText(const ordered_json& obj, std::string_view key);
// An object given either as a JSON object or as a text holding the JSON of an object.
// Absent or null gives nullopt; anything else fails.
std::optional<ordered_json> toObjectOrText(const ordered_json& obj, std::string_view key);

// An object given only as a text holding its JSON (a document nested as a string): absent or null gives
// nullopt; an object itself, or a text holding anything else, fails.
std::optional<ordered_json> toObjectInText(const ordered_json& obj, std::string_view key);

// A list of texts; every element must be a text.
QStringList toTextList(const ordered_json& obj, std::string_view key);
// ... given as an array or as the JSON text of one; absent or null gives an empty list.
QStringList toTextListOrText(const ordered_json& obj, std::string_view key);

// For a value the back end and our own writer name differently: `first` when its value is present and not
// null, else `second`. Reading under the key returned keeps errors naming the key actually read.
std::string_view eitherKey(const ordered_json& obj, std::string_view first, std::string_view second);

// A nested object read by `read` (a record's fromJson): absent or null gives nullopt; another kind fails.
template <typename Read>
auto toOptRecord(const ordered_json& obj, std::string_view key, Read&& read) -> std::optional<decltype(read(obj))> {
    const ordered_json* v = find(obj, key);
    if (v == nullptr || v->is_null()) {
        return std::nullopt;
    }
    return read(requireObject(*v, key));
}

} // namespace json
} // namespace qv
