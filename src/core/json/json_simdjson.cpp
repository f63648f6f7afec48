#include "core/json/json_simdjson.h"

#include "core/platform/large_pages.h"

// As the library was built (its package's usage requirement), so that its classes are laid out alike.
#ifndef SIMDJSON_THREADS_ENABLED
#define SIMDJSON_THREADS_ENABLED 1
#endif
#include <algorithm>
#include <bit>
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

// A parser holds buffers as large as the largest text it has read (several bytes a byte): a thread keeps
// its parser for texts up to this size, and gives a larger one's buffers back once the text is read.
constexpr std::size_t kKeptCapacity = std::size_t(1) << 20;

// Whether the text may hold the integer -0 (simdjson reads it as 0, the library as a signed integer): the
// bytes -0 after a bracket, comma, colon or white space and before one (or the end). A text holding them
// so is taken for one.
bool mayHoldMinusZero(std::string_view text) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; };
    for (std::size_t at = text.find("-0"); at != std::string_view::npos; at = text.find("-0", at + 2)) {
        const char before = at == 0 ? ',' : text[at - 1];
        const char after = at + 2 == text.size() ? ',' : text[at + 2];
        const bool startsValue = before == '[' || before == ',' || before == ':' || isSpace(before);
        const bool endsValue = after == ']' || after == '}' || after == ',' || isSpace(after);
        if (startsValue && endsValue) {
            return true;
        }
    }
    return false;
}

// Builds the value without recursion: one frame per open container (at most kMaxNesting, simdjson's
// bound), each container laid out at its final size, members in the order of the text.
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

    // False when the value cannot be built as the library would (see mayHoldMinusZero).
    bool build(dom::element root, Json& out) {
        zeroSeen_ = false;
        taken_.reset();
        frames_.clear(); // what a build ended by an exception left
        place(out, root);
        while (!frames_.empty()) {
            Frame& frame = frames_.back();
            if (frame.object) {
                if (frame.member == frame.membersEnd) {
                    keepLastValueOfRepeatedKeys(*frame.target->get_ptr<Json::object_t*>());
                    frames_.pop_back();
                    continue;
                }
                const dom::key_value_pair member = *frame.member;
                ++frame.member;
                auto& members = *frame.target->get_ptr<Json::object_t*>();
                members.emplace_back(std::piecewise_construct, std::forward_as_tuple(member.key),
                                     std::forward_as_tuple());
                if (frames_.size() == 1 && take_ && member.key == takenKey_) {
                    // The last one given, as the value kept for a repeated key.
                    taken_.reset();
                    if (member.value.type() == dom::element_type::STRING) {
                        taken_ = member.value.get_string().value_unsafe();
                        members.back().second = Json::string_t();
                        continue;
                    }
                }
                place(members.back().second, member.value);
            } else {
                if (frame.element == frame.elementsEnd) {
                    frames_.pop_back();
                    continue;
                }
                const dom::element element = *frame.element;
                ++frame.element;
                auto& elements = *frame.target->get_ptr<Json::array_t*>();
                place(elements.emplace_back(), element);
            }
        }
        return !zeroSeen_;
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
    };

    void place(Json& slot, dom::element e) {
        switch (e.type()) {
        // A container already there (the value of the element read before) is emptied and filled
        // again: its room is kept, rather than freed and asked for anew for every element of a list.
        case dom::element_type::ARRAY: {
            const dom::array array = e.get_array().value_unsafe();
            if (!slot.is_array()) {
                slot = Json(Json::value_t::array);
            }
            auto& elements = *slot.get_ptr<Json::array_t*>();
            elements.clear();
            elements.reserve(array.size());
            frames_.push_back({&slot, false, array.begin(), array.end()});
            break;
        }
        case dom::element_type::OBJECT: {
            const dom::object object = e.get_object().value_unsafe();
            if (!slot.is_object()) {
                slot = Json(Json::value_t::object);
            }
            auto& members = *slot.get_ptr<Json::object_t*>();
            members.clear();
            members.reserve(object.size());
            frames_.push_back({&slot, true, {}, {}, object.begin(), object.end()});
            break;
        }
        case dom::element_type::INT64: {
            // The library's kinds: unsigned without a minus, signed with one.
            const std::int64_t value = e.get_int64().value_unsafe();
            if (value >= 0) {
                zeroSeen_ = zeroSeen_ || value == 0;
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
            slot = Json::string_t(e.get_string().value_unsafe());
            break;
        case dom::element_type::BOOL:
            slot = e.get_bool().value_unsafe();
            break;
        case dom::element_type::NULL_VALUE:
            slot = nullptr;
            break;
        }
    }

    // A key given twice keeps its first place and its last value, as with the library's reader.
    void keepLastValueOfRepeatedKeys(Json::object_t& members) {
        if (!hasRepeatedKey(members)) {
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

    bool hasRepeatedKey(const Json::object_t& members) {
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
        table_.assign(size, kEmpty);
        for (std::size_t i = 0; i < count; ++i) {
            const std::string& key = member[i].first;
            std::size_t at = std::hash<std::string_view>{}(key) & (size - 1);
            while (table_[at] != kEmpty) {
                if (member[table_[at]].first == key) {
                    return true;
                }
                at = (at + 1) & (size - 1);
            }
            table_[at] = std::uint32_t(i);
        }
        return false;
    }

    std::vector<Frame> frames_;
    std::vector<std::uint32_t> table_;
    bool zeroSeen_ = false;
    std::string_view takenKey_;
    bool take_ = false;
    std::optional<std::string_view> taken_;
};

static_assert(kPadding >= simdjson::SIMDJSON_PADDING);

struct ThreadParser {
    std::unique_ptr<dom::parser> parser;
    bool inUse = false; // by readElementsBySimdjson, while it hands elements on
    Builder builder;    // for readBySimdjson: it keeps the room it took for its work
    // A copy of a text that is not padded, with the padding simdjson reads past its end.
    std::unique_ptr<char[]> scratch;
    std::size_t scratchSize = 0;

    dom::parser* get() {
        if (!parser) {
            auto made = std::make_unique<dom::parser>();
            if (made->allocate(std::size_t(64) << 10, kMaxNesting) != simdjson::SUCCESS) {
                return nullptr;
            }
            parser = std::move(made);
        }
        return parser.get();
    }
    // Parses the text where it lies when padded; else a copy of it, in the kept scratch buffer up to the
    // size a parser is kept for, in a buffer of simdjson's own beyond.
    simdjson::error_code parse(std::string_view text, bool padded, dom::element& root) {
        if (text.size() > kKeptCapacity && reserveWithLargePages(text.size()) != simdjson::SUCCESS) {
            return simdjson::MEMALLOC;
        }
        if (padded) {
            return parser->parse(text.data(), text.size(), false).get(root);
        }
        if (text.size() > kKeptCapacity) {
            return parser->parse(text.data(), text.size(), true).get(root);
        }
        const std::size_t needed = text.size() + kPadding;
        if (scratchSize < needed) {
            scratchSize = std::max<std::size_t>(std::bit_ceil(needed), 4096);
            scratch = std::make_unique<char[]>(scratchSize); // zeroed, as the padding read past the end
        }
        std::memcpy(scratch.get(), text.data(), text.size());
        std::memset(scratch.get() + text.size(), 0, kPadding);
        return parser->parse(scratch.get(), text.size(), false).get(root);
    }
    // Room for a large text, its buffers on large pages: what a text's size bounds them by from below
    // (the document's tape, 8 bytes a byte, and its texts, 5/3; the parser's structure indexes, 4).
    simdjson::error_code reserveWithLargePages(std::size_t size) {
        if (parser->capacity() >= size && parser->doc.capacity() >= size) {
            return simdjson::SUCCESS;
        }
        if (const simdjson::error_code made = parser->allocate(size, kMaxNesting);
            made != simdjson::SUCCESS) {
            return made;
        }
        if (const simdjson::error_code made = parser->doc.allocate(size); made != simdjson::SUCCESS) {
            return made;
        }
        adviseLargePages(parser->doc.tape.get(), size * sizeof(std::uint64_t));
        adviseLargePages(parser->doc.string_buf.get(), 5 * size / 3);
        adviseLargePages(parser->implementation->structural_indexes.get(), size * sizeof(std::uint32_t));
        return simdjson::SUCCESS;
    }
    void afterRead(std::size_t textSize) {
        if (textSize > kKeptCapacity) {
            parser.reset();
            builder = Builder();
        }
    }
};

} // namespace

std::optional<nlohmann::ordered_json> readBySimdjson(std::string_view text, const Reading& how) {
    thread_local ThreadParser threadParser;
    dom::parser* parser = threadParser.get();
    if (parser == nullptr) {
        return std::nullopt;
    }
    std::optional<Json> value;
    dom::element root;
    if (threadParser.parse(text, how.padded, root) == simdjson::SUCCESS) {
        value.emplace();
        Builder& builder = threadParser.builder;
        builder.leaveOut(how.take ? std::optional(how.takenKey) : std::nullopt);
        if (!builder.build(root, *value) && mayHoldMinusZero(text)) {
            value.reset();
        } else {
            if (how.release) {
                how.release();
            }
            if (const auto taken = builder.taken()) {
                how.take(*taken); // before the parser, which holds the text, is given back
            }
        }
    }
    threadParser.afterRead(text.size());
    return value;
}

namespace {

// The parser readElementsBySimdjson reads a document with on this thread. Its buffers are given back as
// by readBySimdjson.
class StreamParser {
public:
    StreamParser()
        : own_(pick()) {
        own_.inUse = true;
    }
    ~StreamParser() {
        own_.inUse = false;
        own_.afterRead(size_);
    }
    StreamParser(const StreamParser&) = delete;
    StreamParser& operator=(const StreamParser&) = delete;

    // The root read, or nullopt when simdjson refuses the text.
    std::optional<dom::element> read(std::string_view text, bool padded) {
        size_ = text.size();
        dom::element root;
        if (own_.get() == nullptr || own_.parse(text, padded, root) != simdjson::SUCCESS) {
            return std::nullopt;
        }
        return root;
    }

private:
    // Apart from readBySimdjson's parser: an element's reader may parse texts of its own meanwhile. A
    // thread keeps two, for a list and the lists inside its elements; one more deep gets its own.
    ThreadParser& pick() {
        thread_local ThreadParser outer;
        thread_local ThreadParser inner;
        return !outer.inUse ? outer : !inner.inUse ? inner : nested_;
    }
    ThreadParser nested_;
    ThreadParser& own_;
    std::size_t size_ = 0;
};

} // namespace

ElementsRead readElementsBySimdjson(std::string_view text, bool padded, const ElementSink& each,
                                    const std::function<void()>& release) {
    ElementsRead read;
    StreamParser parser;
    const std::optional<dom::element> root = parser.read(text, padded);
    if (!root) {
        return read;
    }
    read.parsed = true;
    if (root->type() != dom::element_type::ARRAY) {
        return read;
    }
    read.array = true;
    const dom::array elements = root->get_array().value_unsafe();
    const std::size_t count = elements.size();
    Builder builder;
    Json value; // one value for every element in turn, which keeps its room
    std::optional<bool> textMayHoldMinusZero;
    if (release) {
        // The document holds its own copy of every text, so the text is needed only by the library, for
        // a value simdjson cannot build as it does.
        textMayHoldMinusZero = mayHoldMinusZero(text);
        if (!*textMayHoldMinusZero) {
            release();
        }
    }
    for (const dom::element element : elements) {
        if (!builder.build(element, value)) {
            if (!textMayHoldMinusZero) {
                textMayHoldMinusZero = mayHoldMinusZero(text);
            }
            if (*textMayHoldMinusZero) {
                return read;
            }
        }
        each(value, count);
        ++read.handed;
    }
    read.complete = true;
    return read;
}

} // namespace qv::json::detail
