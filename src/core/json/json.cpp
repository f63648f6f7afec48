#include "core/json/json.h"

#include "core/json/json_reader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace qv {

JsonReadError::JsonReadError(std::string key, const std::string& what)
    : std::runtime_error(key.empty() ? what : "\"" + key + "\": " + what)
    , key_(std::move(key)) {}

namespace json {

namespace {

[[noreturn]] void fail(std::string_view key, const std::string& what) { throw JsonReadError(std::string(key), what); }

const char* kindName(const ordered_json& v) { return v.type_name(); }

const ordered_json& require(const ordered_json& obj, std::string_view key) {
    const ordered_json* v = find(obj, key);
    if (!v) {
        fail(key, "missing");
    }
    return *v;
}

bool absentOrNull(const ordered_json* v) { return v == nullptr || v->is_null(); }

qint64 strictInt(const ordered_json& v, std::string_view key) {
    if (v.is_number_integer() && !v.is_number_unsigned()) {
        return v.get<qint64>();
    }
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (u <= static_cast<std::uint64_t>(std::numeric_limits<qint64>::max())) {
            return static_cast<qint64>(u);
        }
        fail(key, "integer out of range");
    }
    fail(key, std::string("expected an integer, got ") + kindName(v));
}

qint64 truncatedInt(const ordered_json& v, std::string_view key) {
    if (v.is_number_integer()) {
        return strictInt(v, key);
    }
    if (v.is_number_float()) {
        const double d = std::trunc(v.get<double>());
        if (!std::isfinite(d) || d < -9.2233720368547758e18 || d >= 9.2233720368547758e18) {
            fail(key, "number out of range");
        }
        return static_cast<qint64>(d);
    }
    fail(key, std::string("expected a number, got ") + kindName(v));
}

double real(const ordered_json& v, std::string_view key) {
    if (v.is_number_float()) {
        return v.get<double>();
    }
    fail(key, std::string("expected a real number, got ") + kindName(v));
}

double number(const ordered_json& v, std::string_view key) {
    if (v.is_number()) {
        return v.get<double>();
    }
    fail(key, std::string("expected a number, got ") + kindName(v));
}

QString text(const ordered_json& v, std::string_view key) {
    if (v.is_string()) {
        return textOf(v.get_ref<const std::string&>());
    }
    fail(key, std::string("expected a text, got ") + kindName(v));
}

bool boolean(const ordered_json& v, std::string_view key) {
    if (v.is_boolean()) {
        return v.get<bool>();
    }
    fail(key, std::string("expected a boolean, got ") + kindName(v));
}

// Building the value while parsing, and copying, comparing and writing it, recurse once per level: a
// text nested thousands deep would exhaust the stack. No reply nests anywhere near this.
using detail::kMaxNesting;

bool nestsTooDeep(std::string_view text) {
    int depth = 0;
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p < end) {
        const char c = *p++;
        if (c == '"') {
            const char* const quote = detail::closingQuote(p, end);
            if (quote == nullptr) {
                return false;
            }
            p = quote + 1;
        } else if (c == '[' || c == '{') {
            if (++depth > int(kMaxNesting)) {
                return true;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

// For the texts the fast reader leaves to the library: builds the value as the library's own reader does,
// but lays out each object once it is complete (the library's reader inserts key by key, searching the
// keys read so far and copying them all each time its list of members grows).
class ValueBuilder {
public:
    ordered_json take() { return std::move(root_); }

    bool null() { return put(ordered_json(nullptr)); }
    bool boolean(bool v) { return put(ordered_json(v)); }
    bool number_integer(ordered_json::number_integer_t v) { return put(ordered_json(v)); }
    bool number_unsigned(ordered_json::number_unsigned_t v) { return put(ordered_json(v)); }
    bool number_float(ordered_json::number_float_t v, const std::string&) { return put(ordered_json(v)); }
    bool string(std::string& v) { return put(ordered_json(v)); }
    bool binary(ordered_json::binary_t& v) { return put(ordered_json::binary(v)); }
    bool start_object(std::size_t) { return open(true); }
    bool key(std::string& k) {
        frames_[depth_ - 1].members.emplace_back(k, nullptr);
        return true;
    }
    bool end_object() {
        Frame& frame = frames_[--depth_];
        ordered_json object(ordered_json::value_t::object);
        fill(*object.get_ptr<ordered_json::object_t*>(), frame.members);
        frame.members.clear();
        return put(std::move(object));
    }
    bool start_array(std::size_t) { return open(false); }
    bool end_array() {
        Frame& frame = frames_[--depth_];
        return put(std::move(frame.array));
    }
    template <class Exception> bool parse_error(std::size_t, const std::string&, const Exception& ex) { throw ex; }

private:
    struct Frame {
        bool object = false;
        ordered_json array;
        std::vector<std::pair<std::string, ordered_json>> members;
    };

    bool open(bool object) {
        if (depth_ == frames_.size()) {
            frames_.emplace_back();
        }
        Frame& frame = frames_[depth_++];
        frame.object = object;
        if (!object) {
            frame.array = ordered_json::array();
        }
        return true;
    }

    bool put(ordered_json value) {
        if (depth_ == 0) {
            root_ = std::move(value);
        } else if (Frame& frame = frames_[depth_ - 1]; frame.object) {
            frame.members.back().second = std::move(value);
        } else {
            frame.array.get_ptr<ordered_json::array_t*>()->push_back(std::move(value));
        }
        return true;
    }

    // A key given twice keeps its first place and its last value, as with the library's reader.
    void fill(ordered_json::object_t& object, std::vector<std::pair<std::string, ordered_json>>& members) {
        object.reserve(members.size());
        if (!hasRepeatedKey(members)) {
            for (auto& [k, v] : members) {
                object.emplace_back(std::move(k), std::move(v));
            }
            return;
        }
        for (auto& [k, v] : members) {
            object[k] = std::move(v);
        }
    }

    bool hasRepeatedKey(const std::vector<std::pair<std::string, ordered_json>>& members) {
        if (members.size() < 2) {
            return false;
        }
        keys_.clear();
        for (const auto& member : members) {
            keys_.emplace_back(member.first);
        }
        std::sort(keys_.begin(), keys_.end());
        return std::adjacent_find(keys_.begin(), keys_.end()) != keys_.end();
    }

    ordered_json root_;
    std::vector<Frame> frames_;
    std::size_t depth_ = 0;
    std::vector<std::string_view> keys_;
};

} // namespace

ordered_json parse(std::string_view text) {
    if (auto value = detail::readFast(text)) {
        return *std::move(value);
    }
    if (nestsTooDeep(text)) {
        throw JsonReadError("", "not read: nested more than " + std::to_string(kMaxNesting) + " levels deep");
    }
    try {
        ValueBuilder builder;
        ordered_json::sax_parse(text.begin(), text.end(), &builder);
        return builder.take();
    } catch (const nlohmann::json::parse_error& e) {
        // The reader's own message quotes the text it last read, which may be a secret: name the
        // place only.
        throw JsonReadError("", "not valid JSON: syntax error at byte " + std::to_string(e.byte));
    } catch (const nlohmann::json::exception&) {
        // out_of_range for numbers no double can hold
        throw JsonReadError("", "not valid JSON: number out of range");
    }
}

ordered_json parse(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return parse(std::string_view(utf8.constData(), std::size_t(utf8.size())));
}

ordered_json parse(const QByteArray& text) { return parse(std::string_view(text.constData(), text.size())); }

namespace {

// Depth first; what lies deeper than parse() reads is left to the library's own teardown.
void releaseMembers(ordered_json& value, std::size_t depth) {
    if (depth > kMaxNesting) {
        return;
    }
    if (auto* array = value.get_ptr<ordered_json::array_t*>()) {
        for (ordered_json& element : *array) {
            if (element.is_structured()) {
                releaseMembers(element, depth + 1);
            }
        }
        array->clear();
    } else if (auto* object = value.get_ptr<ordered_json::object_t*>()) {
        for (auto& member : *object) {
            if (member.second.is_structured()) {
                releaseMembers(member.second, depth + 1);
            }
        }
        object->clear();
    }
}

} // namespace

void release(ordered_json& value) {
    releaseMembers(value, 1);
    value = nullptr;
}

std::string writeCompact(const ordered_json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

QString writeCompactText(const ordered_json& value) { return QString::fromStdString(writeCompact(value)); }

QString textOf(const std::string& utf8) {
    constexpr std::size_t kLongest = 32;
    constexpr std::size_t kSlots = 256;
    const std::size_t size = utf8.size();
    if (size == 0 || size > kLongest) {
        return QString::fromStdString(utf8);
    }
    struct Slot {
        std::size_t size = 0;
        char bytes[kLongest];
        QString text;
    };
    // On the heap: only the threads that read replies hold a table.
    thread_local std::unique_ptr<std::array<Slot, kSlots>> recent;
    if (!recent) {
        recent = std::make_unique<std::array<Slot, kSlots>>();
    }
    Slot& slot = (*recent)[detail::shortTextHash(utf8) % kSlots];
    if (slot.size == size && std::memcmp(slot.bytes, utf8.data(), size) == 0) {
        if (slot.text.isNull()) { // seen twice: kept from now on
            slot.text = QString::fromStdString(utf8);
        }
        return slot.text;
    }
    // Seen once, only its bytes are kept: a text that never comes again (a number, a code) costs no more.
    slot.size = size;
    std::memcpy(slot.bytes, utf8.data(), size);
    slot.text = QString();
    return QString::fromStdString(utf8);
}

const ordered_json* find(const ordered_json& obj, std::string_view key) {
    if (!obj.is_object()) {
        return nullptr;
    }
    // The members are a list searched from the front; a record reads its keys mostly in the order they
    // came, so the search starts after the member the last search of the same object found.
    thread_local const ordered_json::object_t* lastObject = nullptr;
    thread_local std::size_t next = 0;
    const auto* members = obj.get_ptr<const ordered_json::object_t*>();
    const auto* member = members->data();
    const std::size_t count = members->size();
    const std::size_t start = members == lastObject && next < count ? next : 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = start + i < count ? start + i : start + i - count;
        if (member[at].first == key) {
            lastObject = members;
            next = at + 1;
            return &member[at].second;
        }
    }
    return nullptr;
}

const ordered_json& requireObject(const ordered_json& value, std::string_view what) {
    if (!value.is_object()) {
        fail(what, std::string("expected an object, got ") + kindName(value));
    }
    return value;
}

qint64 toInt(const ordered_json& obj, std::string_view key) { return strictInt(require(obj, key), key); }

qint64 toInt(const ordered_json& obj, std::string_view key, qint64 fallback) {
    const ordered_json* v = find(obj, key);
    return absentOrNull(v) ? fallback : strictInt(*v, key);
}

std::optional<qint64> toOptInt(const ordered_json& obj, std::string_view key) {
    const ordered_json* v = find(obj, key);
    return absentOrNull(v) ? std::nullopt : std::optional(strictInt(*v, key));
}

qint64 toIntTruncated(const ordered_json& obj, std::string_view key) { return truncatedInt(require(obj, key), key); }

qint64 toIntTruncated(const ordered_json& obj, std::string_view key, qint64 fallback) {
    const ordered_json* v = find(obj, key);
    return absentOrNull(v) ? fallback : truncatedInt(*v, key);
}

std::optional<qint64> toOptIntTruncated(const ordered_json& obj, std::string_view key) {
    const ordered_json* v = find(obj, key);
    return absentOrNull(v) ? std::nullopt : std::optional(truncatedInt(*v, key));
}

double toReal(const ordered_json& obj, std::string_view key) { return real(require(obj, key), key); }

double toReal(const ordered_json& obj, std::string_view key, double fallback) {
    const ordered_json* v = find(obj, key);
    return absentOrNull(v) ? fallback : real(*v, key);
}

std::optional<double> toOptReal(const ordered_json& obj, std::string_view key) {
    const ordered_json* v = find(obj, key);
    return absentOrNull(v) ? std::nullopt : std::optional(real(*v, key));
}

double toNumber(const ordered_json& obj, std::string_view key) { return number(require(obj, key), key); }

double toNumber(const ordered_json& obj, std::string_view key, double fallback) {
    const ordered_json* v = find(obj, key);
    return absentOrNull(v) ? fallback : number(*v, key);
}

QString toText(const ordered_json& obj, std::string_view key) { return text(require(obj, key), key); }

QString toTextOrEmpty(const ordered_json& obj, std::string_view key) { return toText(obj, key, QString()); }

QString toText(const ordered_json& obj, std::string_view key, const QString& fallback) {
    const ordered_json* v = find(obj, key);
    return absentOrNull(v) ? fallback : text(*v, key);
}

std::optional<QString> toOptText(const ordered_json& obj, std::string_view key) {
    const ordered_json* v = find(obj, key);
    return absentOrNull(v) ? std::nullopt : std::optional(text(*v, key));
}

bool toBool(const ordered_json& obj, std::string_view key) { return boolean(require(obj, key), key); }

bool toBool(const ordered_json& obj, std::string_view key, bool fallback) {
    const ordered_json* v = find(obj, key);
    return absentOrNull(v) ? fallback : boolean(*v, key);
}

bool isTruthy(const ordered_json& value) {
    if (value.is_boolean()) {
        return value.get<bool>();
    }
    return value.is_number() && value.get<double>() == 1.0;
}

bool toTruthy(const ordered_json& obj, std::string_view key) {
    const ordered_json* v = find(obj, key);
    return v != nullptr && isTruthy(*v);
}

namespace {

// The value itself when it is of the wanted kind, or the JSON a text holds when that is; else fails.
ordered_json valueOrEmbedded(const ordered_json& v, std::string_view key, ordered_json::value_t kind,
                             const char* kindText) {
    if (v.type() == kind) {
        return v;
    }
    if (!v.is_string()) {
        fail(key, std::string("expected ") + kindText + ", got " + kindName(v));
    }
    ordered_json parsed;
    try {
        parsed = parse(v.get_ref<const std::string&>());
    } catch (const JsonReadError& e) {
        fail(key, e.what());
    }
    if (parsed.type() != kind) {
        fail(key, std::string("text does not hold ") + kindText + " but " + kindName(parsed));
    }
    return parsed;
}

} // namespace

ordered_json toListOrText(const ordered_json& obj, std::string_view key) {
    const ordered_json* v = find(obj, key);
    if (absentOrNull(v)) {
        return ordered_json::array();
    }
    return valueOrEmbedded(*v, key, ordered_json::value_t::array, "a list");
}

std::optional<ordered_json> toObjectOrText(const ordered_json& obj, std::string_view key) {
    const ordered_json* v = find(obj, key);
    if (absentOrNull(v)) {
        return std::nullopt;
    }
    return valueOrEmbedded(*v, key, ordered_json::value_t::object, "an object");
}

std::optional<ordered_json> toObjectInText(const ordered_json& obj, std::string_view key) {
    const ordered_json* v = find(obj, key);
    if (absentOrNull(v)) {
        return std::nullopt;
    }
    if (!v->is_string()) {
        fail(key, std::string("expected a text holding an object, got ") + kindName(*v));
    }
    return valueOrEmbedded(*v, key, ordered_json::value_t::object, "an object");
}

namespace {

QStringList texts(const ordered_json& v, std::string_view key) {
    QStringList out;
    out.reserve(static_cast<qsizetype>(v.size()));
    for (const auto& item : v) {
        out.append(text(item, key));
    }
    return out;
}

} // namespace

QStringList toTextList(const ordered_json& obj, std::string_view key) {
    const ordered_json& v = require(obj, key);
    if (!v.is_array()) {
        fail(key, std::string("expected a list, got ") + kindName(v));
    }
    return texts(v, key);
}

QStringList toTextListOrText(const ordered_json& obj, std::string_view key) { return texts(toListOrText(obj, key), key); }

std::string_view eitherKey(const ordered_json& obj, std::string_view first, std::string_view second) {
    return absentOrNull(find(obj, first)) ? second : first;
}

} // namespace json
} // namespace qv
