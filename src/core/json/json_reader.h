#pragma once

// The fast path under json::parse(): builds the same ordered_json the library's reader builds, from a
// contiguous text, several times faster. It takes only what it is sure of; everything else (any fault,
// a byte-order mark, a number out of a double's range, nesting past json::parse's limit, anything after
// the value) gives nullopt, and json::parse() hands the text to the library, so that errors stay the
// library's own.

#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace qv::json::detail {

// How deep arrays and objects may nest, counting every opening bracket (json::parse's limit).
inline constexpr std::size_t kMaxNesting = 512;

std::optional<nlohmann::ordered_json> readFast(std::string_view text);

// The closing quote of a text whose opening quote is before `p`: the first quote after an even run of
// backslashes; nullptr when there is none before `end`.
const char* closingQuote(const char* p, const char* end);

} // namespace qv::json::detail
