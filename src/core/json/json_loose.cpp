/*
 * Reads integers, flags, texts and lists out of JSON values of loosely kept kinds, and JSON that
 * itself arrives as text. Text with ASCII ends goes to simdjson first; what that refuses goes to
 * the ordinary parser, through QString when its ends or bytes need Unicode handling. _toIntList
 * joins both halves: it decodes a text with parseTrimmed, then puts each element through _toInt.
 */
#include "core/json/json_loose.h"

#include "core/json/json_simdjson.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace qv::json {

namespace {

bool isDigitIn(QChar c, int base) {
    if (c >= u'0' && c <= u'9') {
        return true;
    }
    const QChar lower = c.toLower();
    return base == 16 && lower >= u'a' && lower <= u'f';
}

// Integer text as a lenient reader takes it: trimmed, an optional sign, decimal or "0x" hexadecimal.
std::optional<qint64> lenientIntegerText(const std::string& utf8) {
    const QString trimmed = QString::fromStdString(utf8).trimmed();
    QStringView rest(trimmed);
    bool negative = false;
    if (rest.startsWith(u'+') || rest.startsWith(u'-')) {
        negative = rest.front() == u'-';
        rest = rest.mid(1);
    }
    int base = 10;
    if (rest.startsWith(u"0x", Qt::CaseInsensitive)) {
        base = 16;
        rest = rest.mid(2);
    }
    // Only bare digits may go on to toULongLong, which has its own reading of signs and blanks: "-
    // 5", "+-5" and "0x-5" stop here, as does a lone sign or "0x".
    if (rest.isEmpty() || !std::all_of(rest.begin(), rest.end(), [base](QChar c) { return isDigitIn(c, base); })) {
        return std::nullopt;
    }
    bool ok = false;
    const qulonglong magnitude = rest.toULongLong(&ok, base);
    constexpr auto kMax = qulonglong(std::numeric_limits<qint64>::max());
    // A minus sign allows one more: 9223372036854775808 is refused, -9223372036854775808 is kept.
    if (!ok || magnitude > kMax + (negative ? 1 : 0)) {
        return std::nullopt;
    }
    if (negative) {
        // The lowest qint64 has no positive counterpart to negate, so it is returned directly.
        return magnitude == kMax + 1 ? std::numeric_limits<qint64>::min() : -qint64(magnitude);
    }
    return qint64(magnitude);
}

} // namespace

namespace {

// The text without the ASCII white space at its ends, and whether its ends are ASCII.
std::pair<std::string_view, bool> trimmedAscii(std::string_view utf8) {
    const auto isSpace = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    std::string_view text = utf8;
    while (!text.empty() && isSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isSpace(text.back())) {
        text.remove_suffix(1);
    }
    // A non-ASCII end may be white space such as U+00A0, which the loops above leave in place;
    // false sends the caller to QString::trimmed().
    return {text, text.empty() || (uchar(text.front()) < 0x80 && uchar(text.back()) < 0x80)};
}

} // namespace

std::optional<bool> forEachElementTrimmed(std::string_view utf8, const ElementReader& each) {
    const auto [text, asciiEnds] = trimmedAscii(utf8);
    if (text.empty() && asciiEnds) {
        return std::nullopt;
    }
    if (asciiEnds) {
        // What simdjson reads is UTF-8 throughout; a text it refuses is looked at again.
        if (const auto read = detail::readElementsBySimdjson(text, false, each); read.parsed) {
            return read.array;
        }
        // Valid UTF-8 that simdjson refused is left to forEachElement; invalid bytes fall through
        // to parseTrimmed, which replaces them.
        if (QByteArrayView(text.data(), qsizetype(text.size())).isValidUtf8()) {
            return forEachElement(text, each);
        }
    }
    // Here the whole tree is built before the first callback, so a text that fails to parse throws
    // with no element delivered on this path.
    const std::optional<ordered_json> value = parseTrimmed(utf8);
    if (!value) {
        return std::nullopt;
    }
    if (!value->is_array()) {
        return false;
    }
    for (const ordered_json& element : *value) {
        each(element, value->size());
    }
    return true;
}

std::optional<ordered_json> parseTrimmed(std::string_view utf8) {
    const auto [text, asciiEnds] = trimmedAscii(utf8);
    // Other white space at the ends, or bytes that are no UTF-8, take the QString road. What simdjson
    // reads is UTF-8 throughout, and is read as parse() would read it.
    if (asciiEnds && !text.empty()) {
        // An empty result means only that simdjson did not take the text; parse() below then reads
        // it or throws.
        if (auto value = detail::readBySimdjson(text)) {
            return value;
        }
    }
    if (!asciiEnds || !QByteArrayView(text.data(), qsizetype(text.size())).isValidUtf8()) {
        const QString trimmed = QString::fromUtf8(utf8.data(), qsizetype(utf8.size())).trimmed();
        return trimmed.isEmpty() ? std::nullopt : std::optional(parse(trimmed));
    }
    return text.empty() ? std::nullopt : std::optional(parse(text));
}

QString toAnyText(const ordered_json& obj, std::string_view key) { return toAnyText(obj, key, QString()); }

QString toAnyText(const ordered_json& obj, std::string_view key, const QString& fallback) {
    const ordered_json* v = find(obj, key);
    if (v == nullptr || v->is_null()) {
        return fallback;
    }
    // writeCompactText, not dump(): dump() throws on a text of invalid UTF-8 inside a list or object.
    return v->is_string() ? textOf(v->get_ref<const std::string&>()) : writeCompactText(*v);
}

// The kind is tested first because get<double>() throws on a boolean or a string.
bool toNumberFlag(const ordered_json& obj, std::string_view key) {
    const ordered_json* v = find(obj, key);
    return v != nullptr && v->is_number() && v->get<double>() == 1.0;
}

qint64 _toInt(const ordered_json& value, qint64 fallback) {
    // is_number_integer() is also true for unsigned values, so this branch must come first:
    // 18446744073709551615 would otherwise turn into -1 instead of the fallback.
    if (value.is_number_unsigned()) {
        const auto u = value.get<std::uint64_t>();
        return u <= std::uint64_t(std::numeric_limits<qint64>::max()) ? qint64(u) : fallback;
    }
    if (value.is_number_integer()) {
        return value.get<qint64>();
    }
    if (value.is_number_float()) {
        const double d = std::trunc(value.get<double>());
        // 2^63 itself is out of range; every double below it converts exactly.
        return std::isfinite(d) && d >= -9.2233720368547758e18 && d < 9.2233720368547758e18 ? qint64(d) : fallback;
    }
    if (value.is_string()) {
        // Text is not truncated as a number is: 12.5 gives 12, but "12.5" fails the digit check
        // and gives the fallback.
        return lenientIntegerText(value.get_ref<const std::string&>()).value_or(fallback);
    }
    return fallback;
}

qint64 _toInt(const ordered_json& obj, std::string_view key, qint64 fallback) {
    const ordered_json* v = find(obj, key);
    return v == nullptr ? fallback : _toInt(*v, fallback);
}

QList<qint64> _toIntList(const ordered_json& value) {
    ordered_json decoded;
    // Points at the caller's value or at the decoded one, which is declared out here so that it
    // outlives the block that fills it.
    const ordered_json* list = &value;
    if (value.is_string()) {
        try {
            std::optional<ordered_json> parsed = parseTrimmed(value.get_ref<const std::string&>());
            if (!parsed) {
                return {};
            }
            decoded = *std::move(parsed);
        } catch (const JsonReadError&) {
            return {};
        }
        list = &decoded;
    }
    if (!list->is_array()) {
        return {};
    }
    QList<qint64> out;
    out.reserve(qsizetype(list->size()));
    for (const auto& item : *list) {
        // An unreadable element becomes 0 instead of being dropped, so positions hold: [1, "x",
        // 2.9] gives 1, 0, 2.
        out.append(_toInt(item, 0));
    }
    return out;
}

QList<qint64> _toIntList(const ordered_json& obj, std::string_view key) {
    const ordered_json* v = find(obj, key);
    return v == nullptr ? QList<qint64>() : _toIntList(*v);
}

} // namespace qv::json
