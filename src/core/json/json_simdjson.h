#pragma once

// Under json::parse(): simdjson's reading of a text, built into the same ordered_json the library's reader
// builds. It takes only what it reads exactly as the library does; any other text (every fault, a
// byte-order mark, an integer past 64 bits, an integer written -0, nesting past the limit) gives nullopt,
// and json::parse() hands the text to the library, so that errors stay the library's own.

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace qv::json::detail {

// How deep arrays and objects may nest, counting every opening bracket (json::parse's limit).
inline constexpr std::size_t kMaxNesting = 512;

std::optional<nlohmann::ordered_json> readBySimdjson(std::string_view text);

} // namespace qv::json::detail
