#include "core/json/json_simdjson.h"

#include "core/json/json_text_scan.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <simdjson.h>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace qv::json::detail {

namespace {

using Json = nlohmann::ordered_json;
namespace dom = simdjson::dom;

// A parser and a document hold buffers as large as the largest text they have read (several bytes a
// byte): a thread keeps them for texts up to this size, and gives a larger one's buffers back once the text
// is read.
constexpr std::size_t kKeptCapacity = std::size_t(1) << 20;
// The value the elements of a text are built into is kept for the next read of a text up to this size
// (the block lists and names inside a row are read as texts of their own, row after row).
constexpr std::size_t kKeptValueText = std::size_t(16) << 10;

bool hasRepeatedKey(const Json::object_t& members, std::vector<std::uint32_t>& table) {
    const std::size_t count = members.size();
    const auto* const member = members.data(); // the map's operator[] takes keys
    constexpr std::size_t kComparedInPairs = 8;
    if (count <= kComparedInPairs) {
        for (std::size_t i = 1; i < count; ++i) {
            for (std::size_t j = 0; j < i; ++j) {
                if (member[i].first == member[j].first) {
                    return true;
                }
            }
        }
        return false;
    }
    // An open-addressed table of member indexes, at most half full.
    std::size_t size = 32;
    while (size < 2 * count) {
        size *= 2;
    }
    constexpr std::uint32_t kEmpty = UINT32_MAX;
    table.assign(size, kEmpty);
    for (std::size_t i = 0; i < count; ++i) {
        const std::string& key = member[i].first;
        std::size_t at = std::hash<std::string_view>{}(key) & (size - 1);
        while (table[at] != kEmpty) {
            if (member[table[at]].first == key) {
                return true;
            }
            at = (at + 1) & (size - 1);
        }
        table[at] = std::uint32_t(i);
    }
    return false;
}

// Builds the value without recursion: one frame per open container (at most kMaxNesting, simdjson's
// bound), each container laid out at its final size, members in the order of the text.
//
// A value already in the slot built into is filled again where it fits, rather than freed and asked for
// anew (the elements of a list are built one after another into one value): a container keeps its room,
// a member keeps its key when the key in its place is the same, a text keeps its room. An object whose
// every key is the one it held in that place, in a value this builder built, repeats none, and is not
// looked through for repeated keys again.
class Builder {
public:
    Builder() = default;
    // The root object's text under `key` is left out of the value built ("" in its place), for taken();
    // without a key, nothing is.
    void leaveOut(std::optional<std::string_view> key) {
        take_ = key.has_value();
        takenKey_ = key.value_or(std::string_view());
    }
    // The text left out, if the root object held one under the key.
    std::optional<std::string_view> taken() const { return taken_; }

    // `out` is null or a value built by this builder before.
    void build(dom::element root, Json& out) {
        taken_.reset();
        frames_.clear();
        try {
            place(out, root);
            fill();
        } catch (...) {
            frames_.clear();
            out = Json(); // half built: not filled again
            throw;
        }
    }

private:
    // A container's frame points at the container while it is filled. Its parent grows only once the
    // container is complete and its frame gone, so the pointer stays good.
    struct Frame {
        Json* target;
        bool object;
        dom::array::iterator element{};
        dom::array::iterator elementsEnd{};
        dom::object::iterator member{};
        dom::object::iterator membersEnd{};
        std::size_t placed = 0; // members or elements built so far
        bool keysKept = true;   // every member so far found its own key in its place
    };

    void fill() {
        while (!frames_.empty()) {
            Frame& frame = frames_.back();
            if (frame.object) {
                auto& members = *frame.target->get_ptr<Json::object_t*>();
                if (frame.member == frame.membersEnd) {
                    finish(frame, members);
                    frames_.pop_back();
                    continue;
                }
                const dom::key_value_pair member = *frame.member;
                ++frame.member;
                Json& slot = memberSlot(frame, members, member.key);
                if (frames_.size() == 1 && take_ && member.key == takenKey_) {
                    // The last one given, as the value kept for a repeated key.
                    taken_.reset();
                    if (member.value.type() == dom::element_type::STRING) {
                        taken_ = member.value.get_string().value_unsafe();
                        slot = Json::string_t();
                        continue;
                    }
                }
                place(slot, member.value);
            } else {
                auto& elements = *frame.target->get_ptr<Json::array_t*>();
                if (frame.element == frame.elementsEnd) {
                    elements.resize(frame.placed);
                    frames_.pop_back();
                    continue;
                }
                const dom::element element = *frame.element;
                ++frame.element;
                const std::size_t at = frame.placed++;
                place(at < elements.size() ? elements[at] : elements.emplace_back(), element);
            }
        }
    }

    // The value of the next member, under `key`: the one in its place when that has the key, else a new
    // one after the members kept (those after it go).
    static Json& memberSlot(Frame& frame, Json::object_t& members, std::string_view key) {
        const std::size_t at = frame.placed++;
        if (frame.keysKept && at < members.size()) {
            auto& [kept, value] = *(members.begin() + std::ptrdiff_t(at));
            if (kept == key) {
                return value;
            }
            dropFrom(members, at);
        }
        frame.keysKept = false;
        members.emplace_back(std::piecewise_construct, std::forward_as_tuple(key), std::forward_as_tuple());
        return members.back().second;
    }

    void finish(const Frame& frame, Json::object_t& members) {
        dropFrom(members, frame.placed);
        if (!frame.keysKept) {
            keepLastValueOfRepeatedKeys(members, table_);
        }
    }

    // Keys are const: members go from the end.
    static void dropFrom(Json::object_t& members, std::size_t size) {
        while (members.size() > size) {
            members.pop_back();
        }
    }

    void place(Json& slot, dom::element e) {
        switch (e.type()) {
        case dom::element_type::ARRAY: {
            const dom::array array = e.get_array().value_unsafe();
            if (!slot.is_array()) {
                slot = Json(Json::value_t::array);
            }
            slot.get_ptr<Json::array_t*>()->reserve(array.size());
            frames_.push_back({&slot, false, array.begin(), array.end()});
            break;
        }
        case dom::element_type::OBJECT: {
            const dom::object object = e.get_object().value_unsafe();
            if (!slot.is_object()) {
                slot = Json(Json::value_t::object);
            }
            slot.get_ptr<Json::object_t*>()->reserve(object.size());
            frames_.push_back({&slot, true, {}, {}, object.begin(), object.end()});
            break;
        }
        case dom::element_type::INT64: {
            // The library's kinds: unsigned without a minus, signed with one. -0 is read as 0 is.
            const std::int64_t value = e.get_int64().value_unsafe();
            if (value >= 0) {
                slot = Json::number_unsigned_t(value);
            } else {
                slot = Json::number_integer_t(value);
            }
            break;
        }
        case dom::element_type::UINT64:
            slot = Json::number_unsigned_t(e.get_uint64().value_unsafe());
            break;
        case dom::element_type::DOUBLE:
            slot = Json::number_float_t(e.get_double().value_unsafe());
            break;
        case dom::element_type::STRING:
            if (auto* text = slot.get_ptr<Json::string_t*>()) {
                text->assign(e.get_string().value_unsafe());
            } else {
                slot = Json::string_t(e.get_string().value_unsafe());
            }
            break;
        case dom::element_type::BOOL:
            slot = e.get_bool().value_unsafe();
            break;
        case dom::element_type::NULL_VALUE:
            slot = nullptr;
            break;
        }
    }

    std::vector<Frame> frames_;
    std::vector<std::uint32_t> table_;
    std::string_view takenKey_;
    bool take_ = false;
    std::optional<std::string_view> taken_;
};

static_assert(kPadding >= simdjson::SIMDJSON_PADDING);

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Whether the text's value starts as an array does.
bool holdsAnArray(std::string_view text) {
    if (text.starts_with(kByteOrderMark)) {
        text.remove_prefix(kByteOrderMark.size());
    }
    const std::size_t first = text.find_first_not_of(" \t\n\r");
    return first != std::string_view::npos && text[first] == '[';
}

// The text with ".0" after every integer past 64 bits, then kPadding zeros: simdjson refuses such an integer,
// and the library reads it as the real nearest to it, which is what simdjson reads the same digits with a
// fraction as. Nullopt when the text holds none.
std::optional<std::string> withBigIntegersAsReals(std::string_view text) {
    const std::vector<std::size_t> ends = endsOfBigIntegers(text);
    if (ends.empty()) {
        return std::nullopt;
    }
    std::string out;
    out.reserve(text.size() + 2 * ends.size() + kPadding);
    std::size_t copied = 0;
    for (const std::size_t end : ends) {
        out.append(text.substr(copied, end - copied)).append(".0");
        copied = end;
    }
    out.append(text.substr(copied));
    out.append(kPadding, '\0');
    return out;
}

// The one parser of a thread, serving every read on it: json::parse's into the parser's own document,
// and each read element by element into a document of its own (the elements' reader may read texts of
// its own meanwhile, lists included). The buffers of a text past kKeptCapacity go back once it is read.
class ThreadReader {
public:
    static ThreadReader& ofThisThread() {
        thread_local ThreadReader reader;
        return reader;
    }

    // The root of the text (after a byte-order mark, which the library skips), read into `doc`, or the
    // parser's own document when null; an error when simdjson refuses it. A text holding an integer past
    // 64 bits is refused once, and read again with the integer as a real; `scanFirst` looks for such
    // integers before the text is read, for a text whose reading costs little more than its refusal.
    simdjson::simdjson_result<dom::element> read(std::string_view text, bool padded, dom::document* doc,
                                                 bool scanFirst = false) {
        if (text.starts_with(kByteOrderMark)) {
            text.remove_prefix(kByteOrderMark.size());
        }
        if (parser_ == nullptr) {
            parser_ = std::make_unique<dom::parser>();
            if (const auto made = parser_->allocate(std::size_t(64) << 10, kMaxNesting);
                made != simdjson::SUCCESS) {
                parser_.reset();
                return made;
            }
        }
        std::optional<std::string> readable;
        if (scanFirst && mayHoldBigIntegers(text)) {
            readable = withBigIntegersAsReals(text);
        }
        if (!readable) {
            auto root = parseInto(text, padded, doc);
            if (scanFirst || root.error() != simdjson::NUMBER_ERROR) {
                return root;
            }
            readable = withBigIntegersAsReals(text);
            if (!readable) {
                return root;
            }
        }
        // The document holds its own copy of every text: the copy may go once it is read.
        return parseInto(std::string_view(readable->data(), readable->size() - kPadding), true, doc);
    }

    // A read element by element: its own document, kept while the elements are handed on (the parser is
    // free meanwhile for what the elements' reader reads), and the builder and the value each element is
    // built into in turn, kept from read to read at that depth so that they keep their room.
    struct ElementsReading {
        dom::document doc;
        Builder builder;
        Json value;
    };

    // What a text of `size` bytes made the reader hold goes back when that is more than it keeps.
    void after(std::size_t size, ElementsReading* reading) {
        if (reading != nullptr && size > kKeptValueText) {
            reading->value = Json(); // an element of a large text may be large itself
        }
        if (size <= kKeptCapacity) {
            return;
        }
        parser_.reset();
        builder = Builder();
        if (reading != nullptr) {
            *reading = ElementsReading();
        }
    }

    // The reading element by element `depth` reads deep (0 for the outermost).
    ElementsReading& elementsReading(std::size_t depth) {
        while (elementReadings_.size() <= depth) {
            elementReadings_.push_back(std::make_unique<ElementsReading>());
        }
        return *elementReadings_[depth];
    }
    std::size_t elementReads = 0; // reads element by element under way on this thread

    Builder builder; // for parse(): it keeps the room it took for its work

private:
    simdjson::simdjson_result<dom::element> parseInto(std::string_view text, bool padded,
                                                      dom::document* doc) {
        // Unpadded, the parser reads a padded copy of its own.
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
        if (doc == nullptr) {
            return parser_->parse(bytes, text.size(), !padded);
        }
        return parser_->parse_into_document(*doc, bytes, text.size(), !padded);
    }

    std::unique_ptr<dom::parser> parser_;
    std::vector<std::unique_ptr<ElementsReading>> elementReadings_;
};

} // namespace

void keepLastValueOfRepeatedKeys(Json::object_t& members, std::vector<std::uint32_t>& table) {
    if (!hasRepeatedKey(members, table)) {
        return;
    }
    Json::object_t kept;
    kept.reserve(members.size());
    std::unordered_map<std::string_view, std::size_t> place;
    for (auto& [key, value] : members) {
        const auto [at, first] = place.try_emplace(key, kept.size());
        if (first) {
            kept.emplace_back(key, std::move(value));
        } else {
            (kept.begin() + std::ptrdiff_t(at->second))->second = std::move(value);
        }
    }
    members = std::move(kept);
}

namespace {

// A document whose root object holds a text under the key taken, read as two: the text, found in the
// layout and decoded straight into its room, and the rest of the document, with "" in its place, by
// simdjson. A large text is then gone through once, rather than decoded into the parser's buffers and
// copied out, and the parser reads only the small rest. Nullopt when the text is not found so, or when
// either part does not read: the whole is then read as one, as a text simdjson refuses would be.
std::optional<Json> readTakingTextApart(std::string_view text, const Reading& how) {
    const std::optional<TextPlace> place = rootMemberText(text, how.takenKey);
    if (!place) {
        return std::nullopt;
    }
    const std::string_view contents = text.substr(place->begin, place->end - place->begin);
    if (!simdjson::validate_utf8(contents.data(), contents.size())) {
        return std::nullopt;
    }
    std::string rest;
    rest.reserve(text.size() - contents.size() + kPadding);
    rest.append(text.substr(0, place->begin)).append(text.substr(place->end)).append(kPadding, '\0');
    const std::string_view restText(rest.data(), rest.size() - kPadding);
    ThreadReader& reader = ThreadReader::ofThisThread();
    std::optional<Json> value;
    if (const auto root = reader.read(restText, true, nullptr); root.error() == simdjson::SUCCESS) {
        Builder& builder = reader.builder;
        builder.leaveOut(std::nullopt);
        builder.build(root.value_unsafe(), value.emplace());
    }
    reader.after(restText.size(), nullptr);
    if (!value) {
        return std::nullopt;
    }
    const std::optional<std::size_t> length =
        decodeText(contents, how.room(contents.size() + kDecodedRoomAfter));
    if (!length) {
        return std::nullopt;
    }
    if (how.release) {
        how.release();
    }
    how.took(*length);
    return value;
}

} // namespace

std::optional<nlohmann::ordered_json> readBySimdjson(std::string_view text, const Reading& how) {
    if (how.room) {
        if (auto value = readTakingTextApart(text, how)) {
            return value;
        }
    }
    ThreadReader& reader = ThreadReader::ofThisThread();
    std::optional<Json> value;
    const auto root = reader.read(text, how.padded, nullptr);
    if (root.error() == simdjson::SUCCESS) {
        value.emplace();
        Builder& builder = reader.builder;
        builder.leaveOut(how.room ? std::optional(how.takenKey) : std::nullopt);
        builder.build(root.value_unsafe(), *value);
        if (how.release) {
            how.release();
        }
        if (const auto taken = builder.taken()) {
            // Before the parser, which holds the text, is given back.
            std::memcpy(how.room(taken->size()), taken->data(), taken->size());
            how.took(taken->size());
        }
    }
    reader.after(text.size(), nullptr);
    return value;
}

ElementsRead readElementsBySimdjson(std::string_view text, bool padded, const ElementSink& each,
                                    const std::function<void()>& release) {
    ThreadReader& reader = ThreadReader::ofThisThread();
    struct Under {
        ThreadReader& reader;
        std::size_t size;
        ThreadReader::ElementsReading& reading = reader.elementsReading(reader.elementReads++);
        ~Under() {
            --reader.elementReads;
            reader.after(size, &reading);
        }
    } under{reader, text.size()};
    ElementsRead read;
    // A text that holds no array is only read, nothing built from it.
    const auto root = reader.read(text, padded, &under.reading.doc, !holdsAnArray(text));
    if (root.error() != simdjson::SUCCESS) {
        return read;
    }
    read.parsed = true;
    if (root.value_unsafe().type() != dom::element_type::ARRAY) {
        return read;
    }
    read.array = true;
    if (release) {
        release(); // the document holds its own copy of every text
    }
    const dom::array elements = root.value_unsafe().get_array().value_unsafe();
    const std::size_t count = elements.size();
    for (const dom::element element : elements) {
        under.reading.builder.build(element, under.reading.value);
        each(under.reading.value, count);
    }
    return read;
}

} // namespace qv::json::detail
