#include "core/json/json_simdjson.h"

// As the library was built (its package's usage requirement), so that its classes are laid out alike.
#ifndef SIMDJSON_THREADS_ENABLED
#define SIMDJSON_THREADS_ENABLED 1
#endif
#include <algorithm>
#include <cstdint>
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

struct ThreadParser {
    std::unique_ptr<dom::parser> parser;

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
    void afterRead(std::size_t textSize) {
        if (textSize > kKeptCapacity) {
            parser.reset();
        }
    }
};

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
    // False when the value cannot be built as the library would (see mayHoldMinusZero).
    bool build(dom::element root, Json& out) {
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
        case dom::element_type::ARRAY: {
            const dom::array array = e.get_array().value_unsafe();
            slot = Json(Json::value_t::array);
            slot.get_ptr<Json::array_t*>()->reserve(array.size());
            frames_.push_back({&slot, false, array.begin(), array.end()});
            break;
        }
        case dom::element_type::OBJECT: {
            const dom::object object = e.get_object().value_unsafe();
            slot = Json(Json::value_t::object);
            slot.get_ptr<Json::object_t*>()->reserve(object.size());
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
};

} // namespace

std::optional<nlohmann::ordered_json> readBySimdjson(std::string_view text) {
    thread_local ThreadParser threadParser;
    dom::parser* parser = threadParser.get();
    if (parser == nullptr) {
        return std::nullopt;
    }
    std::optional<Json> value;
    dom::element root;
    if (parser->parse(text.data(), text.size()).get(root) == simdjson::SUCCESS) {
        value.emplace();
        if (!Builder().build(root, *value) && mayHoldMinusZero(text)) {
            value.reset();
        }
    }
    threadParser.afterRead(text.size());
    return value;
}

} // namespace qv::json::detail
