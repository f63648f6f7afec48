#pragma once

// The fast path under json::parse(): builds the same ordered_json the library's reader builds, from a
// contiguous text, several times faster. It takes only what it is sure of; everything else (any fault,
// a byte-order mark, a number out of a double's range, nesting past json::parse's limit, anything after
// the value) gives nullopt, and json::parse() hands the text to the library, so that errors stay the
// library's own.

#include <nlohmann/json.hpp>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

namespace qv::json::detail {

// How deep arrays and objects may nest, counting every opening bracket (json::parse's limit).
inline constexpr std::size_t kMaxNesting = 512;

std::optional<nlohmann::ordered_json> readFast(std::string_view text);

// A hash of a short text that is enough to spread the keys of one object or a table of texts: the length
// and the first and last eight bytes.
inline std::size_t shortTextHash(std::string_view text) {
    std::uint64_t head = 0;
    std::uint64_t tail = 0;
    const std::size_t n = text.size();
    if (n >= 8) {
        std::memcpy(&head, text.data(), 8);
        std::memcpy(&tail, text.data() + n - 8, 8);
    } else {
        for (std::size_t i = 0; i < n; ++i) {
            head = (head << 8) | static_cast<unsigned char>(text[i]);
        }
    }
    const std::uint64_t h = (head ^ (tail * 0x9E3779B97F4A7C15ULL) ^ n) * 0xFF51AFD7ED558CCDULL;
    return std::size_t(h ^ (h >> 29));
}

// The closing quote of a text whose opening quote is before `p`: the first quote after an even run of
// backslashes; nullptr when there is none before `end`.
const char* closingQuote(const char* p, const char* end);

} // namespace qv::json::detail
