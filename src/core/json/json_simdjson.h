#pragma once

// Under json::parse(): simdjson's reading of a text, built into the same ordered_json the library's reader
// builds, a byte-order mark skipped and an integer past 64 bits read as the nearest real, as the library
// does. An integer written -0 is read as 0 is (unsigned; the library's is signed, and writes the same).
// A text it refuses (every fault, nesting past the limit) gives nullopt, and json::parse() hands it to the
// library, so that errors stay the library's own.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>
#include <vector>

namespace qv::json::detail {

// How deep arrays and objects may nest, counting every opening bracket (json::parse's limit).
inline constexpr std::size_t kMaxNesting = 512;

// How many bytes after a text's end may be read while it is parsed (json::kReadPadding).
inline constexpr std::size_t kPadding = 64;

// How a text is read. `padded`: kPadding bytes after its end are the caller's, and may be read, so it is
// read where it lies. `room` and `took`: the root object's text under `takenKey` is written, as read, into
// the room `room(size)` gives (at least `size` bytes), `took` is told its length, and the value built
// holds "" there; room that is asked for and not taken is let go of. `release`: called once the text is
// no longer read (before `took`).
struct Reading {
    bool padded = false;
    std::string_view takenKey;
    std::function<char*(std::size_t size)> room;
    std::function<void(std::size_t length)> took;
    std::function<void()> release;
};

std::optional<nlohmann::ordered_json> readBySimdjson(std::string_view text, const Reading& how = {});

// Hands the elements of the array in `text` to `each`, in order, each built as readBySimdjson builds a
// value and freed before the next is built. `release`, when given, is called once the text is no longer
// read, before the first element is built.
struct ElementsRead {
    bool parsed = false; // false: simdjson refused the text, and nothing was handed on
    bool array = false;  // the text holds an array, and every element was handed on
};
using ElementSink = std::function<void(const nlohmann::ordered_json& element, std::size_t count)>;
ElementsRead readElementsBySimdjson(std::string_view text, bool padded, const ElementSink& each,
                                    const std::function<void()>& release = {});

// A key given twice keeps its first place and its last value, as with the library's reader, in time linear
// in the members (`table`: room for the work, kept from call to call).
void keepLastValueOfRepeatedKeys(nlohmann::ordered_json::object_t& members,
                                 std::vector<std::uint32_t>& table);

} // namespace qv::json::detail
