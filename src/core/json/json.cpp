/*
 * Turns JSON text into ordered_json values and reads typed fields out of them, throwing
 * JsonReadError when a text or field does not fit. Texts go to simdjson first; one it refuses is
 * read again by the nlohmann parser, which supplies the value or the error. An array can also be
 * handed out element by element, and during a long one a per-thread table lets short texts share
 * their characters. Field readers look the key up with find(), then pass the value to a check of
 * its kind. find() keeps a per-thread hint of where it last matched.
 */
#include "core/json/json.h"

#include "core/json/json_simdjson.h"
#include "core/platform/large_pages.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

namespace qv {

// The base is initialised before key_, so the message is built while key still holds its text, and
// only then is key moved from. Key "id" with "missing" reads "id": missing, the key in quotes; an
// empty key leaves the message bare.
JsonReadError::JsonReadError(std::string key, const std::string& what)
    : std::runtime_error(key.empty() ? what : "\"" + key + "\": " + what)
    , key_(std::move(key)) {}

namespace json {

namespace {

[[noreturn]] void fail(std::string_view key, const std::string& what) {
    throw JsonReadError(std::string(key), what);
}

const char* kindName(const ordered_json& v) {
    return v.type_name();
}

// A key that is present with null passes here. The kind check that follows refuses it, so the
// error says "got null" rather than "missing".
const ordered_json& require(const ordered_json& obj, std::string_view key) {
    const ordered_json* v = find(obj, key);
    if (!v) {
        fail(key, "missing");
    }
    return *v;
}

bool absentOrNull(const ordered_json* v) {
    return v == nullptr || v->is_null();
}

// nlohmann's is_number_integer() is true for unsigned values too, and its parser stores
// non-negative integers as unsigned. They therefore take the second branch, where
// 9223372036854775807 still fits and 9223372036854775808 fails instead of wrapping to a negative
// number.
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
    // Integers skip the detour through double, which would round values beyond 2^53.
    if (v.is_number_integer()) {
        return strictInt(v, key);
    }
    if (v.is_number_float()) {
        const double d = std::trunc(v.get<double>());
        // Checked before the cast, because converting a double outside the range of qint64 is
        // undefined. The bounds are -2^63, which fits, and 2^63, which does not, hence < on one
        // side and >= on the other. The largest qint64 has no exact double and would round up to
        // 2^63.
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

// Integers are accepted and converted, so one beyond 2^53 may come back rounded.
double number(const ordered_json& v, std::string_view key) {
    if (v.is_number()) {
        return v.get<double>();
    }
    fail(key, std::string("expected a number, got ") + kindName(v));
}

// The reference points into v, so it must not outlive v or a change to it.
const std::string& utf8Text(const ordered_json& v, std::string_view key) {
    if (v.is_string()) {
        return v.get_ref<const std::string&>();
    }
    fail(key, std::string("expected a text, got ") + kindName(v));
}

QString text(const ordered_json& v, std::string_view key) {
    return textOf(utf8Text(v, key));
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

// The library's own reading, for the texts simdjson refuses: its value, or its error. Its reader looks each
// key up among those before it; this one appends the members and keeps the last value of a repeated key
// once the object is complete, so that a large object reads in linear time. It stops at the first
// container past the limit, before it has built anything deeper.
class LibraryReader {
public:
    using Json = ordered_json;

    bool null() { return place(nullptr); }
    bool boolean(bool value) { return place(value); }
    bool number_integer(Json::number_integer_t value) { return place(value); }
    bool number_unsigned(Json::number_unsigned_t value) { return place(value); }
    bool number_float(Json::number_float_t value, const Json::string_t&) { return place(value); }
    bool string(Json::string_t& value) { return place(std::move(value)); }
    bool binary(Json::binary_t& value) { return place(Json::binary(std::move(value))); }
    bool start_object(std::size_t) { return open(Json::value_t::object); }
    bool start_array(std::size_t) { return open(Json::value_t::array); }
    // Appends the member with a null value and no lookup for an earlier equal key; the next event
    // fills it through member_. The address is taken after the append, since growing the object
    // can move its members.
    bool key(Json::string_t& key) {
        auto& members = *open_.back()->get_ptr<Json::object_t*>();
        members.emplace_back(std::move(key), Json());
        member_ = &members.back().second;
        return true;
    }
    // Repeated keys are settled here, once every member has its value: {"a":1,"a":2} keeps 2. That
    // may move members, which is harmless because no container inside this object is open any more
    // and the next key() sets member_ afresh.
    bool end_object() {
        detail::keepLastValueOfRepeatedKeys(*open_.back()->get_ptr<Json::object_t*>(), table_);
        open_.pop_back();
        return true;
    }
    bool end_array() {
        open_.pop_back();
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        // The reader's own message quotes the text it last read, which may be a secret: name the place only.
        if (const auto* syntax = dynamic_cast<const nlohmann::json::parse_error*>(&e)) {
            throw JsonReadError("", "not valid JSON: syntax error at byte " + std::to_string(syntax->byte));
        }
        throw JsonReadError("", "not valid JSON: number out of range"); // for numbers no double can hold
    }

    Json take() && { return std::move(root_); }

private:
    // Puts a value where the parser stands: as the root, at the end of the innermost open array,
    // or into the member whose key was just read. placed_ then points at it, so that open() can
    // push a container it has just placed.
    template <typename Value> bool place(Value&& value) {
        if (open_.empty()) {
            root_ = Json(std::forward<Value>(value));
            placed_ = &root_;
        } else if (open_.back()->is_array()) {
            placed_ = &open_.back()->get_ptr<Json::array_t*>()->emplace_back(std::forward<Value>(value));
        } else {
            *member_ = Json(std::forward<Value>(value));
            placed_ = member_;
        }
        return true;
    }
    // A container's parent grows only once the container is complete, so the pointer to it stays good.
    bool open(Json::value_t kind) {
        // Tested before the container is placed: with kMaxNesting containers open, the next one
        // throws.
        if (open_.size() >= kMaxNesting) {
            throw JsonReadError("",
                                "not read: nested more than " + std::to_string(kMaxNesting) + " levels deep");
        }
        place(Json(kind));
        open_.push_back(placed_);
        return true;
    }

    // The pointers below lead into root_ or what it holds, so the reader has to stay in place
    // while it parses.
    Json root_;
    Json* placed_ = nullptr;
    // The value belonging to the key read last; meaningful only between that key and its value.
    Json* member_ = nullptr;
    // The containers not yet closed, outermost first; the last one receives the next value.
    std::vector<Json*> open_;
    // Working memory for settling repeated keys, kept between objects so that each need not
    // allocate its own.
    std::vector<std::uint32_t> table_;
};

ordered_json libraryRead(std::string_view text) {
    LibraryReader reader;
    // The result needs no check: parse_error() throws rather than returning false. Anything but
    // whitespace after the value is an error too, as sax_parse is strict by default.
    ordered_json::sax_parse(text.begin(), text.end(), &reader);
    return std::move(reader).take();
}

} // namespace

// An empty result from simdjson is not yet an error. The library reads the same text again and
// decides, so a text it accepts still gives a value.
ordered_json parse(std::string_view text) {
    if (auto value = detail::readBySimdjson(text)) {
        return *std::move(value);
    }
    return libraryRead(text);
}

namespace {

// The short texts read while one long list is read element by element (the list and the texts of its
// rows), each kept once: a slot for each of a few hundred, an equal text replacing none.
class SharedTexts {
public:
    // Lists from this size on share their texts.
    static constexpr std::size_t kListsFrom = std::size_t(64) << 10;
    // In bytes of UTF-8, not characters. It is also the size of a slot's buffer, so textOf() below
    // must not be given anything longer.
    static constexpr std::size_t kLongest = 32;

    // Null while this thread shares no texts. Returned by reference so that SharingTexts can set
    // and clear it.
    static SharedTexts*& ofThisThread() {
        thread_local SharedTexts* texts = nullptr;
        return texts;
    }

    // Hashes the bytes to one slot and compares them there. For "ab" the hash goes 2, 159, 5027,
    // and 5027 % 509 gives slot 446. A different text in that slot is replaced, which costs only
    // later sharing: QStrings already handed out keep their characters.
    QString textOf(std::string_view utf8) {
        std::size_t hash = utf8.size();
        for (const char c : utf8) {
            hash = hash * 31 + static_cast<unsigned char>(c);
        }
        Slot& slot = slots_[hash % kSlots];
        // The size is compared first. An unused slot has size kLongest + 1, which no text passed
        // here has, so its unset bytes are not compared.
        if (slot.size != utf8.size() || std::memcmp(slot.bytes, utf8.data(), utf8.size()) != 0) {
            slot.text = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
            slot.size = utf8.size();
            std::memcpy(slot.bytes, utf8.data(), utf8.size());
        }
        return slot.text;
    }

private:
    static constexpr std::size_t kSlots = 509;
    struct Slot {
        QString text;
        std::size_t size = kLongest + 1; // no text
        char bytes[kLongest];
    };
    std::array<Slot, kSlots> slots_;
};

// Texts are shared from here to the end of the long list read, and let go of then.
class SharingTexts {
public:
    // listSize is the length of the JSON text in bytes, so sharing starts at 65536 bytes however
    // many elements there are. If the thread is already sharing, texts_ stays empty, and the
    // destructor then leaves the outer list's table in place.
    explicit SharingTexts(std::size_t listSize) {
        if (listSize >= SharedTexts::kListsFrom && SharedTexts::ofThisThread() == nullptr) {
            texts_ = std::make_unique<SharedTexts>();
            SharedTexts::ofThisThread() = texts_.get();
        }
    }
    ~SharingTexts() {
        if (texts_) {
            SharedTexts::ofThisThread() = nullptr;
        }
    }
    SharingTexts(const SharingTexts&) = delete;
    SharingTexts& operator=(const SharingTexts&) = delete;

private:
    std::unique_ptr<SharedTexts> texts_;
};

bool forEachElementOf(std::string_view text, bool padded, const ElementReader& each,
                      const std::function<void()>& release = {}) {
    // Lives until the function returns, so the table is also taken down when `each` throws.
    const SharingTexts sharing(text.size());
    const detail::ElementsRead read = detail::readElementsBySimdjson(text, padded, each, release);
    if (read.parsed) {
        return read.array;
    }
    // Refused by simdjson: the library reads the text.
    const ordered_json value = libraryRead(text);
    // The library's value owns its strings, so the text can go before the elements are handed out.
    // The test is needed because the string_view overload passes no release, and calling an empty
    // std::function throws.
    if (release) {
        release();
    }
    if (!value.is_array()) {
        return false;
    }
    for (const ordered_json& element : value) {
        each(element, value.size());
    }
    return true;
}

std::string_view bytesOf(const QByteArray& text) {
    return {text.constData(), std::size_t(text.size())};
}

// `size` bytes of `bytes` to be written into, with kReadPadding more after them, on large pages when
// they are many; what they held is let go of.
char* roomFor(QByteArray& bytes, std::size_t size) {
    bytes = QByteArray();
    // Reserving first fixes the address: the resize below stays within the capacity, so the memory
    // advised on is the memory returned.
    bytes.reserve(qsizetype(size) + kReadPadding);
    adviseLargePages(bytes.data(), size);
    bytes.resize(qsizetype(size));
    return bytes.data();
}

// The capacity reserved beyond the bytes remains free after the append, which is what
// hasReadPadding() looks for.
QByteArray paddedCopy(std::string_view bytes) {
    QByteArray copy;
    copy.reserve(qsizetype(bytes.size()) + kReadPadding);
    adviseLargePages(copy.data(), bytes.size());
    copy.append(bytes.data(), qsizetype(bytes.size()));
    return copy;
}

} // namespace

// A view tells nothing about the bytes after its end, so the text counts as unpadded. The caller
// keeps it, so there is nothing to release.
bool forEachElement(std::string_view text, const ElementReader& each) {
    return forEachElementOf(text, false, each);
}

bool forEachElement(QByteArray text, const ElementReader& each) {
    // The view points into the parameter and is dead once release has run. Emptying the parameter
    // frees the bytes only if no other QByteArray shares them, so a caller gains from this by
    // moving its text in.
    return forEachElementOf(bytesOf(text), hasReadPadding(text), each, [&text] { text = QByteArray(); });
}

// Capacity counts, not content: an array that merely refers to outside bytes, as from
// fromRawData(), has no room of its own and gives false.
bool hasReadPadding(const QByteArray& text) {
    // Qt 6.4 offers the array's room after its end only from a non-const array; nothing is changed.
    return const_cast<QByteArray&>(text).data_ptr().freeSpaceAtEnd() >= kReadPadding;
}

// The simdjson path has the large text written straight into `room`, which then becomes `taken`.
// The library path builds the whole document first and takes the text out afterwards.
ordered_json parseTakingText(QByteArray text, std::string_view key, QByteArray& taken) {
    QByteArray room;
    const detail::Reading how{.padded = hasReadPadding(text),
                              .takenKey = key,
                              .room = [&room](std::size_t size) { return roomFor(room, size); },
                              .took =
                                  [&room, &taken](std::size_t length) {
                                      // Sets the length to what was written; shrinking keeps the
                                      // allocation, and with it the free bytes after the end.
                                      room.resize(qsizetype(length));
                                      taken = std::exchange(room, QByteArray());
                                  },
                              .release = [&text] { text = QByteArray(); }};
    // The fallback reads `text` again, so it relies on release not having run when no value comes
    // back.
    if (auto value = detail::readBySimdjson(bytesOf(text), how)) {
        return *std::move(value);
    }
    ordered_json value = libraryRead(bytesOf(text));
    text = QByteArray();
    // find() gives end() when the root is no object, so such a document is returned whole and
    // `taken` stays as it was.
    if (const auto member = value.find(key); member != value.end() && member->is_string()) {
        taken = paddedCopy(member->get_ref<const std::string&>());
        *member = std::string();
    }
    return value;
}

ordered_json parse(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return parse(std::string_view(utf8.constData(), std::size_t(utf8.size())));
}

ordered_json parse(const QByteArray& text) {
    if (auto value = detail::readBySimdjson(bytesOf(text), {.padded = hasReadPadding(text)})) {
        return *std::move(value);
    }
    return libraryRead(bytesOf(text));
}

QString textOf(std::string_view utf8) {
    SharedTexts* const shared = SharedTexts::ofThisThread();
    // An empty view may carry a null pointer, which memcmp and memcpy must not be given, and it
    // has no characters to share. A text longer than kLongest would overrun a slot's buffer.
    if (shared == nullptr || utf8.empty() || utf8.size() > SharedTexts::kLongest) {
        return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    }
    return shared->textOf(utf8);
}

std::string writeCompact(const ordered_json& value) {
    // The replace handler matters: by default dump() throws on invalid UTF-8.
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

QString writeCompactText(const ordered_json& value) {
    return QString::fromStdString(writeCompact(value));
}

// The pointer returned leads into obj and is good only while obj lives unchanged.
const ordered_json* find(const ordered_json& obj, std::string_view key) {
    if (!obj.is_object()) {
        return nullptr;
    }
    // A record reads its keys mostly in the order its row holds them: the search starts after the member
    // found last, when that was in the same object, and goes round. An object holds a key once.
    thread_local const ordered_json::object_t* lastObject = nullptr;
    thread_local std::size_t afterLast = 0;
    const auto& members = *obj.get_ptr<const ordered_json::object_t*>();
    const std::size_t count = members.size();
    // lastObject is only compared, not followed, so it may outlive its object. If another object
    // later has the same address, the search merely starts at a different member: the loop still
    // visits each member once, so the result is the same.
    const std::size_t from = lastObject == &members && afterLast < count ? afterLast : 0;
    for (std::size_t i = 0; i < count; ++i) {
        // Wraps round the end: with 3 members and a start at 2, the order is 2, 0, 1.
        const std::size_t at = from + i < count ? from + i : from + i - count;
        const auto& [name, value] = *(members.begin() + std::ptrdiff_t(at));
        if (name == key) {
            lastObject = &members;
            afterLast = at + 1;
            return &value;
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

// The readers from here to toBool() share one pattern and differ in the kind check. The required
// form goes through require(), so null fails as a wrong kind; the fallback and optional forms go
// through find() and treat null like an absent key. A value of the wrong kind throws in either
// case and is not replaced by the fallback.
qint64 toInt(const ordered_json& obj, std::string_view key) {
    return strictInt(require(obj, key), key);
}

qint64 toInt(const ordered_json& obj, std::string_view key, qint64 fallback) {
    const ordered_json* v = find(obj, key);
    return absentOrNull(v) ? fallback : strictInt(*v, key);
}

std::optional<qint64> toOptInt(const ordered_json& obj, std::string_view key) {
    const ordered_json* v = find(obj, key);
    return absentOrNull(v) ? std::nullopt : std::optional(strictInt(*v, key));
}

qint64 toIntTruncated(const ordered_json& obj, std::string_view key) {
    return truncatedInt(require(obj, key), key);
}

qint64 toIntTruncated(const ordered_json& obj, std::string_view key, qint64 fallback) {
    const ordered_json* v = find(obj, key);
    return absentOrNull(v) ? fallback : truncatedInt(*v, key);
}

std::optional<qint64> toOptIntTruncated(const ordered_json& obj, std::string_view key) {
    const ordered_json* v = find(obj, key);
    return absentOrNull(v) ? std::nullopt : std::optional(truncatedInt(*v, key));
}

double toReal(const ordered_json& obj, std::string_view key) {
    return real(require(obj, key), key);
}

double toReal(const ordered_json& obj, std::string_view key, double fallback) {
    const ordered_json* v = find(obj, key);
    return absentOrNull(v) ? fallback : real(*v, key);
}

std::optional<double> toOptReal(const ordered_json& obj, std::string_view key) {
    const ordered_json* v = find(obj, key);
    return absentOrNull(v) ? std::nullopt : std::optional(real(*v, key));
}

double toNumber(const ordered_json& obj, std::string_view key) {
    return number(require(obj, key), key);
}

double toNumber(const ordered_json& obj, std::string_view key, double fallback) {
    const ordered_json* v = find(obj, key);
    return absentOrNull(v) ? fallback : number(*v, key);
}

QString toText(const ordered_json& obj, std::string_view key) {
    return text(require(obj, key), key);
}

QString toTextOrEmpty(const ordered_json& obj, std::string_view key) {
    return toText(obj, key, QString());
}

QString toText(const ordered_json& obj, std::string_view key, const QString& fallback) {
    const ordered_json* v = find(obj, key);
    return absentOrNull(v) ? fallback : text(*v, key);
}

// Copies the stored bytes directly, without a conversion to QString and back.
QByteArray toUtf8TextOrEmpty(const ordered_json& obj, std::string_view key) {
    const ordered_json* v = find(obj, key);
    if (absentOrNull(v)) {
        return QByteArray();
    }
    const std::string& bytes = utf8Text(*v, key);
    return QByteArray(bytes.data(), qsizetype(bytes.size()));
}

std::optional<QString> toOptText(const ordered_json& obj, std::string_view key) {
    const ordered_json* v = find(obj, key);
    return absentOrNull(v) ? std::nullopt : std::optional(text(*v, key));
}

bool toBool(const ordered_json& obj, std::string_view key) {
    return boolean(require(obj, key), key);
}

bool toBool(const ordered_json& obj, std::string_view key, bool fallback) {
    const ordered_json* v = find(obj, key);
    return absentOrNull(v) ? fallback : boolean(*v, key);
}

bool isTruthy(const ordered_json& value) {
    if (value.is_boolean()) {
        return value.get<bool>();
    }
    // Compared as a double, so 1 and 1.0 both count, while 2 and the text "true" do not.
    return value.is_number() && value.get<double>() == 1.0;
}

// Does not go through a kind check, so a value of an unexpected kind gives false instead of
// throwing.
bool toTruthy(const ordered_json& obj, std::string_view key) {
    const ordered_json* v = find(obj, key);
    return v != nullptr && isTruthy(*v);
}

namespace {

// The value itself when it is of the wanted kind, or the JSON a text holds when that is; else fails.
ordered_json valueOrEmbedded(const ordered_json& v, std::string_view key, ordered_json::value_t kind,
                             const char* kindText) {
    // Returns a copy, so the result does not depend on the document it came from.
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
        // parse() reports with an empty key; throwing again under this one tells the reader which
        // field held the bad text.
        fail(key, e.what());
    }
    // Only one layer of text is opened: a text whose JSON is itself a text fails here, even if
    // that inner text holds the wanted kind.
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
    // Checked here because valueOrEmbedded() would accept an object given directly, which this
    // reader has to refuse.
    if (!v->is_string()) {
        fail(key, std::string("expected a text holding an object, got ") + kindName(*v));
    }
    return valueOrEmbedded(*v, key, ordered_json::value_t::object, "an object");
}

namespace {

// The first element that is not a text, null included, fails the whole list; the error names the
// list's key, not the element's position.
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

QStringList toTextListOrText(const ordered_json& obj, std::string_view key) {
    return texts(toListOrText(obj, key), key);
}

// When neither key has a value the answer is `second`, so a required read that follows fails under
// that name.
std::string_view eitherKey(const ordered_json& obj, std::string_view first, std::string_view second) {
    return absentOrNull(find(obj, first)) ? second : first;
}

} // namespace json
} // namespace qv
