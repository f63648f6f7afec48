#include "core/json/json_text_scan.h"

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qv::json::detail {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// What an escape of one character writes; 0 for \u and for what is no escape.
struct Escapes {
    unsigned char written[256] = {};
    constexpr Escapes() {
        written[std::size_t('"')] = '"';
        written[std::size_t('\\')] = '\\';
        written[std::size_t('/')] = '/';
        written[std::size_t('b')] = '\b';
        written[std::size_t('f')] = '\f';
        written[std::size_t('n')] = '\n';
        written[std::size_t('r')] = '\r';
        written[std::size_t('t')] = '\t';
    }
};
constexpr Escapes kEscapes;

std::optional<std::uint32_t> fourHexDigits(const char* at) {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
        const char c = at[i];
        std::uint32_t digit = 0;
        if (c >= '0' && c <= '9') {
            digit = std::uint32_t(c - '0');
        } else if ((c | 0x20) >= 'a' && (c | 0x20) <= 'f') {
            digit = std::uint32_t((c | 0x20) - 'a' + 10);
        } else {
            return std::nullopt;
        }
        value = value * 16 + digit;
    }
    return value;
}

char* writeUtf8(std::uint32_t code, char* out) {
    if (code < 0x80) {
        *out++ = char(code);
    } else if (code < 0x800) {
        *out++ = char(0xC0 | (code >> 6));
        *out++ = char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        *out++ = char(0xE0 | (code >> 12));
        *out++ = char(0x80 | ((code >> 6) & 0x3F));
        *out++ = char(0x80 | (code & 0x3F));
    } else {
        *out++ = char(0xF0 | (code >> 18));
        *out++ = char(0x80 | ((code >> 12) & 0x3F));
        *out++ = char(0x80 | ((code >> 6) & 0x3F));
        *out++ = char(0x80 | (code & 0x3F));
    }
    return out;
}

// The escape at `at` (a backslash before `end`) decoded to `out`: what follows it, or nullptr when it
// is none JSON allows. A surrogate is taken only with its pair, as simdjson takes it.
const char* decodeEscape(const char* at, const char* end, char*& out) {
    if (end - at < 2) {
        return nullptr;
    }
    if (const unsigned char written = kEscapes.written[static_cast<unsigned char>(at[1])]) {
        *out++ = char(written);
        return at + 2;
    }
    if (at[1] != 'u' || end - at < 6) {
        return nullptr;
    }
    std::optional<std::uint32_t> code = fourHexDigits(at + 2);
    at += 6;
    if (!code || (*code >= 0xDC00 && *code <= 0xDFFF)) {
        return nullptr;
    }
    if (*code >= 0xD800 && *code <= 0xDBFF) {
        if (end - at < 6 || at[0] != '\\' || at[1] != 'u') {
            return nullptr;
        }
        const std::optional<std::uint32_t> low = fourHexDigits(at + 2);
        if (!low || *low < 0xDC00 || *low > 0xDFFF) {
            return nullptr;
        }
        code = 0x10000 + ((*code - 0xD800) << 10) + (*low - 0xDC00);
        at += 6;
    }
    out = writeUtf8(*code, out);
    return at;
}

constexpr std::ptrdiff_t kBlock = 64;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// One bit a byte of the 64 at `at`: the backslashes, the quotes, the slashes, the control characters and
// the digits.
struct Block {
    std::uint64_t backslashes = 0;
    std::uint64_t quotes = 0;
    std::uint64_t slashes = 0;
    std::uint64_t controls = 0;
    std::uint64_t digits = 0;
};

#if defined(__SSE2__)
[[gnu::always_inline]] inline Block blockAt(const char* at) {
    const __m128i backslash = _mm_set1_epi8('\\');
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i slash = _mm_set1_epi8('/');
    const __m128i lastControl = _mm_set1_epi8(0x1F);
    const __m128i zero = _mm_set1_epi8('0');
    const __m128i nine = _mm_set1_epi8(9);
    const auto bits = [](__m128i same, int shift) {
        return std::uint64_t(std::uint16_t(_mm_movemask_epi8(same))) << shift;
    };
    Block block;
    for (int part = 0; part < 4; ++part) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 16 * part));
        block.backslashes |= bits(_mm_cmpeq_epi8(bytes, backslash), 16 * part);
        block.quotes |= bits(_mm_cmpeq_epi8(bytes, quote), 16 * part);
        block.slashes |= bits(_mm_cmpeq_epi8(bytes, slash), 16 * part);
        block.controls |= bits(_mm_cmpeq_epi8(_mm_max_epu8(bytes, lastControl), lastControl), 16 * part);
        const __m128i fromZero = _mm_sub_epi8(bytes, zero);
        block.digits |= bits(_mm_cmpeq_epi8(_mm_max_epu8(fromZero, nine), nine), 16 * part);
    }
    return block;
}
#else
[[gnu::always_inline]] inline Block blockAt(const char* at) {
    Block block;
    for (int i = 0; i < kBlock; ++i) {
        const char c = at[i];
        const std::uint64_t bit = std::uint64_t(1) << i;
        block.backslashes |= c == '\\' ? bit : 0;
        block.quotes |= c == '"' ? bit : 0;
        block.slashes |= c == '/' ? bit : 0;
        block.controls |= static_cast<unsigned char>(c) < 0x20 ? bit : 0;
        block.digits |= isDigit(c) ? bit : 0;
    }
    return block;
}
#endif

// The backslashes that escape the byte after them: in each run of backslashes the first, the third, and
// so on. A run is told by where it starts: adding its first bit carries through it and clears it.
std::uint64_t escapingBackslashes(std::uint64_t backslashes) {
    constexpr std::uint64_t kEvenPlaces = 0x5555555555555555;
    const std::uint64_t runStarts = backslashes & ~(backslashes << 1);
    const std::uint64_t evenRuns = backslashes & ~(backslashes + (runStarts & kEvenPlaces));
    return (evenRuns & kEvenPlaces) | (backslashes & ~evenRuns & ~kEvenPlaces);
}

// Per byte, whether an odd number of the bits up to it are set: what lies inside texts, given their
// quotes.
std::uint64_t oddUpTo(std::uint64_t bits) {
    for (int shift = 1; shift < 64; shift *= 2) {
        bits ^= bits << shift;
    }
    return bits;
}

// The bits that start 19 set bits in a row: the digits of an integer that 64 bits may not hold.
std::uint64_t nineteenInARow(std::uint64_t bits) {
    std::uint64_t rows = bits & (bits >> 1);
    rows &= rows >> 2;
    rows &= rows >> 4;
    rows &= rows >> 8;
    return rows & (bits >> 16) & (bits >> 17) & (bits >> 18);
}

// How far a block is gone through: a backslash that escapes the next block's first byte is left to that
// block, so that every block starts outside an escape.
std::ptrdiff_t blockTaken(std::uint64_t escaping) {
    return kBlock - std::ptrdiff_t(escaping >> 63);
}

// `count` bytes from `from` to `out`, sixteen at a time (up to 15 more may be written and read).
char* copyRun(const char* from, std::size_t count, char* out) {
    std::memcpy(out, from, 16);
    if (count > 16) {
        std::memcpy(out + 16, from + 16, count - 16);
    }
    return out + count;
}

// Whether 64 bits do not hold the integer of these digits (a minus before them or not).
bool pastSixtyFourBits(std::string_view digits, bool negative) {
    const std::string_view limit = negative ? "9223372036854775808" : "18446744073709551615";
    return digits.size() > limit.size() || (digits.size() == limit.size() && digits > limit);
}

// The digits around `at`, a digit outside texts: where they end, and whether they are an integer's that
// 64 bits do not hold.
struct Digits {
    std::size_t end = 0;
    bool bigInteger = false;
};
Digits digitsAround(std::string_view text, std::size_t at) {
    std::size_t begin = at;
    while (begin > 0 && isDigit(text[begin - 1])) {
        --begin;
    }
    std::size_t end = at;
    while (end < text.size() && isDigit(text[end])) {
        ++end;
    }
    const bool negative = begin > 0 && text[begin - 1] == '-';
    const std::size_t token = negative ? begin - 1 : begin;
    const char before = token > 0 ? text[token - 1] : ' ';
    const char after = end < text.size() ? text[end] : ' ';
    const auto ofAReal = [](char c) { return c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-'; };
    const bool integer = !ofAReal(before) && !isDigit(before) && after != '.' && after != 'e' && after != 'E';
    return {end, integer && pastSixtyFourBits(text.substr(begin, end - begin), negative)};
}

} // namespace

std::optional<std::size_t> endOfText(std::string_view text, std::size_t from) {
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    const char* at = begin + from;
#if defined(__SSE2__)
    while (end - at >= kBlock) {
        const Block block = blockAt(at);
        const std::uint64_t escaping = escapingBackslashes(block.backslashes);
        if (const std::uint64_t closing = block.quotes & ~(escaping << 1)) {
            return std::size_t(at - begin) + std::size_t(__builtin_ctzll(closing)) + 1;
        }
        at += blockTaken(escaping);
    }
#endif
    while (at < end) {
        if (*at == '\\') {
            at += 2;
        } else if (*at == '"') {
            return std::size_t(at - begin) + 1;
        } else {
            ++at;
        }
    }
    return std::nullopt;
}

std::optional<TextPlace> rootMemberText(std::string_view text, std::string_view key) {
    std::size_t at = text.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
    while (at < text.size() && isSpace(text[at])) {
        ++at;
    }
    if (at == text.size() || text[at] != '{') {
        return std::nullopt;
    }
    // Where the root's members are in their layout: a key, its colon, its value.
    enum class Next { key, colon, value, other } next = Next::other;
    bool underKey = false; // the key last read is `key`
    std::size_t depth = 0;
    std::size_t keys = 0;
    std::optional<TextPlace> place;
    while (at < text.size()) {
        const char c = text[at];
        if (c == '"') {
            const std::optional<std::size_t> end = endOfText(text, at + 1);
            if (!end) {
                return std::nullopt;
            }
            if (depth == 1 && next == Next::key) {
                const std::string_view name = text.substr(at + 1, *end - at - 2);
                if (name.find('\\') != std::string_view::npos) {
                    return std::nullopt;
                }
                underKey = name == key;
                keys += underKey ? 1 : 0;
                next = Next::colon;
            } else if (depth == 1 && next == Next::value && underKey) {
                place = TextPlace{at + 1, *end - 1};
                next = Next::other;
            }
            at = *end;
            continue;
        }
        if (c == '\\') {
            return std::nullopt;
        }
        if (depth == 1 && next == Next::value && underKey && !isSpace(c)) {
            return std::nullopt; // its value is no text
        }
        switch (c) {
        case '{':
        case '[':
            if (++depth == 1) {
                next = Next::key;
            }
            break;
        case '}':
        case ']':
            if (--depth == 0) {
                at = text.size(); // the root is closed: what follows is the reader's to refuse
                continue;
            }
            break;
        case ',':
            if (depth == 1) {
                next = Next::key;
            }
            break;
        case ':':
            if (depth == 1 && next == Next::colon) {
                next = Next::value;
            }
            break;
        default:
            break;
        }
        ++at;
    }
    if (keys != 1) {
        return std::nullopt;
    }
    return place;
}

bool mayHoldBigIntegers(std::string_view text) {
    std::size_t digitsBefore = 0; // digits up to the block's start
    for (std::size_t from = 0; from < text.size(); from += kBlock) {
        std::uint64_t digits = 0;
        if (text.size() - from >= std::size_t(kBlock)) {
            digits = blockAt(text.data() + from).digits;
        } else {
            char last[kBlock];
            std::memset(last, ' ', sizeof last);
            std::memcpy(last, text.data() + from, text.size() - from);
            digits = blockAt(last).digits;
        }
        if (nineteenInARow(digits) != 0 || digitsBefore + std::size_t(std::countr_one(digits)) >= 19) {
            return true;
        }
        digitsBefore =
            digits == ~std::uint64_t(0) ? digitsBefore + kBlock : std::size_t(std::countl_one(digits));
    }
    return false;
}

std::vector<std::size_t> endsOfBigIntegers(std::string_view text) {
    std::vector<std::size_t> ends;
    std::uint64_t escapedFirst = 0; // the block's first byte is escaped
    std::uint64_t inTextFirst = 0;  // all ones when the block starts inside a text
    std::size_t digitsBefore = 0;   // digits outside texts up to the block's start
    std::size_t checkedTo = 0;      // the digits before this are looked at
    const auto lookAt = [&](std::size_t at) {
        if (at < checkedTo) {
            return;
        }
        const Digits digits = digitsAround(text, at);
        if (digits.bigInteger) {
            ends.push_back(digits.end);
        }
        checkedTo = digits.end;
    };
    for (std::size_t from = 0; from < text.size(); from += kBlock) {
        Block block;
        if (text.size() - from >= std::size_t(kBlock)) {
            block = blockAt(text.data() + from);
        } else {
            char last[kBlock];
            std::memset(last, ' ', sizeof last);
            std::memcpy(last, text.data() + from, text.size() - from);
            block = blockAt(last);
        }
        const std::uint64_t backslashes = block.backslashes & ~escapedFirst;
        const std::uint64_t escaping = escapingBackslashes(backslashes);
        const std::uint64_t escaped = (escaping << 1) | escapedFirst;
        escapedFirst = escaping >> 63;
        const std::uint64_t inText = oddUpTo(block.quotes & ~escaped) ^ inTextFirst;
        inTextFirst = std::uint64_t(std::int64_t(inText) >> 63);
        const std::uint64_t digits = block.digits & ~inText;
        if (digitsBefore > 0 && digitsBefore + std::size_t(std::countr_one(digits)) >= 19) {
            lookAt(from - 1);
        }
        for (std::uint64_t rows = nineteenInARow(digits); rows != 0; rows &= rows - 1) {
            lookAt(from + std::size_t(std::countr_zero(rows)));
        }
        digitsBefore = std::size_t(std::countl_one(digits)); // a block of digits is looked at above
    }
    return ends;
}

std::optional<std::size_t> decodeText(std::string_view contents, char* out) {
    const char* at = contents.data();
    const char* const end = at + contents.size();
    char* written = out;
    for (;;) {
#if defined(__SSE2__)
        // Blocks of plain bytes and escapes of one character each, while a run copied sixteen bytes at a
        // time reads inside the contents.
        while (end - at >= kBlock + 16) {
            const Block block = blockAt(at);
            const std::uint64_t escaping = escapingBackslashes(block.backslashes);
            const std::uint64_t escaped = escaping << 1;
            const bool oneCharacterEscapesOnly =
                block.controls == 0 && (block.quotes & ~escaped) == 0 &&
                (escaped & ~(block.quotes | block.backslashes | block.slashes)) == 0;
            if (!oneCharacterEscapesOnly) {
                break;
            }
            const char* const taken = at + blockTaken(escaping);
            const char* from = at;
            for (std::uint64_t dropped = escaping & ~(std::uint64_t(1) << 63); dropped != 0;
                 dropped &= dropped - 1) {
                const char* const backslash = at + __builtin_ctzll(dropped);
                written = copyRun(from, std::size_t(backslash - from), written);
                from = backslash + 1;
            }
            written = copyRun(from, std::size_t(taken - from), written);
            at = taken;
        }
        // A block with other escapes or faults, and the last bytes, one at a time.
        const char* const stop = end - at > kBlock ? at + kBlock : end;
#else
        const char* const stop = end;
#endif
        while (at < stop) {
            const char c = *at;
            if (c == '\\') {
                at = decodeEscape(at, end, written);
                if (at == nullptr) {
                    return std::nullopt;
                }
            } else if (static_cast<unsigned char>(c) < 0x20 || c == '"') {
                return std::nullopt;
            } else {
                *written++ = c;
                ++at;
            }
        }
        if (at >= end) {
            return std::size_t(written - out);
        }
    }
}

} // namespace qv::json::detail
