#include "core/json/json_reader.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <deque>
#include <iterator>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qv::json::detail {

namespace {

using Json = nlohmann::ordered_json;

// Eight bytes at a time: the bytes that end a plain run of text (a quote, a backslash, a control
// character or a byte of a multi-byte character) have their high bit set. A borrow may mark a byte above
// one that truly ends the run, never one below it, so the lowest mark is exact.
constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
constexpr std::uint64_t kHighs = 0x8080808080808080ULL;

constexpr std::uint64_t zeroBytes(std::uint64_t w) {
    return (w - kOnes) & ~w & kHighs;
}

constexpr std::uint64_t plainRunEnds(std::uint64_t w) {
    const std::uint64_t control = (w - kOnes * 0x20) & ~w & kHighs;
    return control | zeroBytes(w ^ (kOnes * '"')) | zeroBytes(w ^ (kOnes * '\\')) | (w & kHighs);
}

constexpr std::uint64_t byteswap(std::uint64_t w) {
    std::uint64_t out = 0;
    for (int i = 0; i < 8; ++i) {
        out = (out << 8) | ((w >> (8 * i)) & 0xFF);
    }
    return out;
}

constexpr bool isPlain(unsigned char c) {
    return c >= 0x20 && c < 0x80 && c != '"' && c != '\\';
}
constexpr bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The first byte from `p` on that ends a plain run of text (a quote, a backslash, a control character or a
// byte of a multi-byte character), or `end`.
const char* plainRunEnd(const char* p, const char* const end) {
#if defined(__SSE2__)
    while (end - p >= 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i control = _mm_cmpeq_epi8(_mm_max_epu8(bytes, _mm_set1_epi8(0x1F)), _mm_set1_epi8(0x1F));
        const __m128i quote = _mm_cmpeq_epi8(bytes, _mm_set1_epi8('"'));
        const __m128i backslash = _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\\'));
        // the high bit of a byte of a multi-byte character marks it by itself
        const int ends =
            _mm_movemask_epi8(_mm_or_si128(_mm_or_si128(control, quote), _mm_or_si128(backslash, bytes)));
        if (ends != 0) {
            return p + std::countr_zero(unsigned(ends));
        }
        p += 16;
    }
#endif
    while (end - p >= 8) {
        std::uint64_t word;
        std::memcpy(&word, p, sizeof word);
        if constexpr (std::endian::native == std::endian::big) {
            word = byteswap(word);
        }
        if (const std::uint64_t ends = plainRunEnds(word)) {
            return p + std::countr_zero(ends) / 8;
        }
        p += 8;
    }
    while (p != end && isPlain(static_cast<unsigned char>(*p))) {
        ++p;
    }
    return p;
}

int hexValue(char c) {
    if (isDigit(c)) {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// What a one-letter escape stands for, or 0.
constexpr char unescaped(char kind) {
    switch (kind) {
    case '"':
    case '\\':
    case '/':
        return kind;
    case 'b':
        return '\b';
    case 'f':
        return '\f';
    case 'n':
        return '\n';
    case 'r':
        return '\r';
    case 't':
        return '\t';
    default:
        return 0;
    }
}

// The UTF-8 bytes of a code point at `out`; returns the end.
char* writeUtf8(char* out, unsigned cp) {
    if (cp < 0x80) {
        *out++ = static_cast<char>(cp);
    } else if (cp < 0x800) {
        *out++ = static_cast<char>(0xC0 | (cp >> 6));
        *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        *out++ = static_cast<char>(0xE0 | (cp >> 12));
        *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | (cp >> 18));
        *out++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

// Past one well-formed UTF-8 character of two to four bytes (no overlong forms, no surrogates, nothing past
// U+10FFFF), or nullptr.
const char* skipUtf8Character(const char* p, const char* end) {
    const auto lead = static_cast<unsigned char>(*p);
    std::size_t continuations = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        continuations = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        continuations = 2;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        continuations = 3;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return nullptr;
    }
    if (std::size_t(end - p) <= continuations) {
        return nullptr;
    }
    for (std::size_t i = 1; i <= continuations; ++i) {
        const auto c = static_cast<unsigned char>(p[i]);
        if (c < (i == 1 ? low : 0x80) || c > (i == 1 ? high : 0xBF)) {
            return nullptr;
        }
    }
    return p + continuations + 1;
}

struct Frame {
    bool object;
    std::size_t firstValue;
    std::size_t firstKey;
    std::size_t firstDecodedKey;
};

// Values and keys wait on one stack each until their container closes, so every array and object is laid
// out once at its final size (the library's object is a vector of pairs with const keys: every growth
// copies the keys). A key is kept as its place in the text until its object is made, or when it holds
// escapes, decoded (where it stays put as more are added). The stacks stay with the thread between reads,
// up to a size, so that a large reply does not grow them again each time.
struct Stacks {
    std::vector<Json> values;
    std::vector<std::string_view> keys;
    std::deque<std::string> decodedKeys;
    std::vector<Frame> frames;
    std::vector<std::uint32_t> keyTable; // the key table of a large object
    std::string decoding;                // a text with escapes, as it is decoded

    void clear() {
        constexpr std::size_t kKeptValues = std::size_t(1) << 16;
        values.clear();
        keys.clear();
        decodedKeys.clear();
        frames.clear();
        if (values.capacity() > kKeptValues) {
            values = {};
        }
        if (keys.capacity() > kKeptValues) {
            keys = {};
        }
        if (decoding.capacity() > kKeptValues) {
            decoding = {};
        }
    }
};

class Reader {
public:
    Reader(std::string_view text, Stacks& stacks)
        : p_(text.data())
        , end_(text.data() + text.size())
        , values_(stacks.values)
        , keys_(stacks.keys)
        , decodedKeys_(stacks.decodedKeys)
        , frames_(stacks.frames)
        , keyTable_(stacks.keyTable)
        , decoding_(stacks.decoding)
        , stacks_(stacks) {}
    ~Reader() { stacks_.clear(); }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    std::optional<Json> read() {
        if (!run()) {
            return std::nullopt;
        }
        return std::move(values_.back());
    }

private:
    bool run() {
        for (;;) {
            skipWhitespace();
            if (!startValue()) {
                return false;
            }
            if (opened_) {
                opened_ = false;
                if (frames_.back().object && !readKey()) {
                    return false;
                }
                continue;
            }
            if (!afterValue()) {
                return false;
            }
            if (frames_.empty()) {
                return p_ == end_;
            }
        }
    }

    // Closes what the value completed; true when the next member is due (its key read) or the text ends.
    bool afterValue() {
        for (;;) {
            skipWhitespace();
            if (frames_.empty()) {
                return true;
            }
            if (p_ == end_) {
                return false;
            }
            const bool object = frames_.back().object;
            const char c = *p_++;
            if (c == ',') {
                return !object || readKey();
            }
            if (c != (object ? '}' : ']')) {
                return false;
            }
            close();
        }
    }

    bool startValue() {
        if (p_ == end_) {
            return false;
        }
        switch (*p_) {
        case '{':
            return open(true);
        case '[':
            return open(false);
        case '"': {
            ++p_;
            Json value(Json::value_t::string);
            if (!readString(*value.get_ptr<std::string*>())) {
                return false;
            }
            values_.push_back(std::move(value));
            return true;
        }
        case 't':
            return literal("true", true);
        case 'f':
            return literal("false", false);
        case 'n':
            return literal("null", nullptr);
        default:
            return readNumber();
        }
    }

    template <typename Value> bool literal(std::string_view word, Value value) {
        if (std::size_t(end_ - p_) < word.size() || std::memcmp(p_, word.data(), word.size()) != 0) {
            return false;
        }
        p_ += word.size();
        values_.emplace_back(value);
        return true;
    }

    bool open(bool object) {
        if (frames_.size() >= kMaxNesting) {
            return false;
        }
        ++p_;
        skipWhitespace();
        if (p_ != end_ && *p_ == (object ? '}' : ']')) {
            ++p_;
            values_.emplace_back(object ? Json::value_t::object : Json::value_t::array);
            return true;
        }
        frames_.push_back({object, values_.size(), keys_.size(), decodedKeys_.size()});
        opened_ = true;
        return true;
    }

    void close() {
        const Frame frame = frames_.back();
        frames_.pop_back();
        const auto first = values_.begin() + static_cast<std::ptrdiff_t>(frame.firstValue);
        Json container(frame.object ? Json::value_t::object : Json::value_t::array);
        if (frame.object) {
            fillObject(*container.get_ptr<Json::object_t*>(), frame);
        } else {
            container.get_ptr<Json::array_t*>()->assign(std::make_move_iterator(first),
                                                        std::make_move_iterator(values_.end()));
        }
        values_.erase(first, values_.end());
        values_.push_back(std::move(container));
    }

    // A key given twice keeps its first place and its last value, as with the library's reader.
    void fillObject(Json::object_t& object, const Frame& frame) {
        const std::size_t count = values_.size() - frame.firstValue;
        const std::string_view* const keys = keys_.data() + frame.firstKey;
        Json* const values = values_.data() + frame.firstValue;
        object.reserve(count);
        if (hasRepeatedKey(keys, count)) {
            for (std::size_t i = 0; i < count; ++i) {
                object[std::string(keys[i])] = std::move(values[i]);
            }
        } else {
            for (std::size_t i = 0; i < count; ++i) {
                object.emplace_back(std::piecewise_construct,
                                    std::forward_as_tuple(keys[i].data(), keys[i].size()),
                                    std::forward_as_tuple(std::move(values[i])));
            }
        }
        keys_.resize(frame.firstKey);
        decodedKeys_.resize(frame.firstDecodedKey);
    }

    bool hasRepeatedKey(const std::string_view* keys, std::size_t count) {
        constexpr std::size_t kComparedInPairs = 8;
        if (count <= kComparedInPairs) {
            for (std::size_t i = 1; i < count; ++i) {
                for (std::size_t j = 0; j < i; ++j) {
                    if (keys[i] == keys[j]) {
                        return true;
                    }
                }
            }
            return false;
        }
        // An open-addressed table of key indexes, at most half full.
        std::size_t size = 16;
        while (size < 2 * count) {
            size *= 2;
        }
        constexpr std::uint32_t kEmpty = UINT32_MAX;
        keyTable_.assign(size, kEmpty);
        for (std::size_t i = 0; i < count; ++i) {
            std::size_t at = shortTextHash(keys[i]) & (size - 1);
            while (keyTable_[at] != kEmpty) {
                if (keys[keyTable_[at]] == keys[i]) {
                    return true;
                }
                at = (at + 1) & (size - 1);
            }
            keyTable_[at] = static_cast<std::uint32_t>(i);
        }
        return false;
    }

    bool readKey() {
        skipWhitespace();
        if (p_ == end_ || *p_ != '"') {
            return false;
        }
        ++p_;
        const char* const start = p_;
        if (!skipPlainText()) {
            return false;
        }
        if (*p_ == '"') {
            keys_.emplace_back(start, std::size_t(p_ - start));
            ++p_;
        } else if (std::string& decoded = decodedKeys_.emplace_back(); readEscapedString(start, decoded)) {
            keys_.emplace_back(decoded);
        } else {
            return false;
        }
        skipWhitespace();
        if (p_ == end_ || *p_ != ':') {
            return false;
        }
        ++p_;
        return true;
    }

    // From after the opening quote to after the closing one, into an empty `out`. A text without escapes
    // (nearly every one) is made at once from its bytes; with escapes, plain runs are copied whole.
    bool readString(std::string& out) {
        const char* const start = p_;
        if (!skipPlainText()) {
            return false;
        }
        if (*p_ == '"') {
            out = std::string(start, p_); // constructed whole: faster than assigning into `out`
            ++p_;
            return true;
        }
        return readEscapedString(start, out);
    }

    // From the first backslash on, in one pass: decoded into the thread's buffer (which keeps its size),
    // plain runs copied whole, then made at once at its final size.
    bool readEscapedString(const char* start, std::string& out) {
        std::string& buffer = decoding_;
        std::size_t used = std::size_t(p_ - start);
        reserveDecoding(used + 64);
        std::memcpy(buffer.data(), start, used);
        for (;;) {
            reserveDecoding(used + 4);
            char* const decodedEnd = readEscape(buffer.data() + used);
            if (decodedEnd == nullptr) {
                return false;
            }
            used = std::size_t(decodedEnd - buffer.data());
            const char* const run = p_;
            if (!skipPlainText()) {
                return false;
            }
            const std::size_t plain = std::size_t(p_ - run);
            reserveDecoding(used + plain);
            std::memcpy(buffer.data() + used, run, plain);
            used += plain;
            if (*p_ == '"') {
                break;
            }
        }
        ++p_;
        out.assign(buffer.data(), used);
        return true;
    }

    void reserveDecoding(std::size_t size) {
        if (decoding_.size() < size) {
            decoding_.resize(std::max(size, 2 * decoding_.size()));
        }
    }

    bool skipPlainText() {
        for (;;) {
            p_ = plainRunEnd(p_, end_);
            if (p_ == end_) {
                return false;
            }
            const auto c = static_cast<unsigned char>(*p_);
            if (c == '"' || c == '\\') {
                return true;
            }
            const char* const next = c < 0x20 ? nullptr : skipUtf8Character(p_, end_);
            if (next == nullptr) {
                return false;
            }
            p_ = next;
        }
    }

    // After a backslash: writes what it stands for at `out` and returns the end, or nullptr.
    char* readEscape(char* out) {
        if (end_ - p_ < 2) {
            return nullptr;
        }
        const char kind = p_[1];
        p_ += 2;
        if (kind == 'u') {
            return readCodePoint(out);
        }
        const char c = unescaped(kind);
        if (c == 0) {
            return nullptr;
        }
        *out = c;
        return out + 1;
    }

    // After "\u": four hex digits, a high surrogate only with "\u" and a low one after it.
    char* readCodePoint(char* out) {
        const int first = hex4();
        if (first < 0 || (first >= 0xDC00 && first <= 0xDFFF)) {
            return nullptr;
        }
        if (first < 0xD800 || first > 0xDBFF) {
            return writeUtf8(out, unsigned(first));
        }
        if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') {
            return nullptr;
        }
        p_ += 2;
        const int second = hex4();
        if (second < 0xDC00 || second > 0xDFFF) {
            return nullptr;
        }
        return writeUtf8(out, 0x10000 + ((unsigned(first) - 0xD800) << 10) + (unsigned(second) - 0xDC00));
    }

    int hex4() {
        if (end_ - p_ < 4) {
            return -1;
        }
        int value = 0;
        for (int i = 0; i < 4; ++i) {
            const int digit = hexValue(*p_++);
            if (digit < 0) {
                return -1;
            }
            value = value * 16 + digit;
        }
        return value;
    }

    void skipDigits() {
        while (p_ != end_ && isDigit(*p_)) {
            ++p_;
        }
    }

    // The library's grammar and kinds: without a fraction or exponent an unsigned integer, or with a minus
    // a signed one, either read as a real when it does not fit; a real that overflows is the library's
    // error, one that underflows its business.
    bool readNumber() {
        const char* const start = p_;
        const bool negative = *p_ == '-';
        if (negative) {
            ++p_;
        }
        if (p_ == end_ || !isDigit(*p_)) {
            return false;
        }
        if (*p_++ != '0') {
            skipDigits();
        }
        bool real = false;
        if (p_ != end_ && *p_ == '.') {
            real = true;
            if (++p_ == end_ || !isDigit(*p_)) {
                return false;
            }
            skipDigits();
        }
        if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
            real = true;
            if (++p_ != end_ && (*p_ == '+' || *p_ == '-')) {
                ++p_;
            }
            if (p_ == end_ || !isDigit(*p_)) {
                return false;
            }
            skipDigits();
        }
        if (!real && (negative ? pushInteger<Json::number_integer_t>(start)
                               : pushInteger<Json::number_unsigned_t>(start))) {
            return true;
        }
        double value = 0;
        const auto [end, error] = std::from_chars(start, p_, value);
        if (error != std::errc() || end != p_ || !std::isfinite(value)) {
            return false;
        }
        values_.emplace_back(value);
        return true;
    }

    template <typename Integer> bool pushInteger(const char* start) {
        Integer value = 0;
        const auto [end, error] = std::from_chars(start, p_, value);
        if (error != std::errc() || end != p_) {
            return false;
        }
        values_.emplace_back(value);
        return true;
    }

    void skipWhitespace() {
        if (p_ != end_ && static_cast<unsigned char>(*p_) > ' ') { // compact text: nearly always
            return;
        }
        while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) {
            ++p_;
        }
    }

    const char* p_;
    const char* const end_;
    bool opened_ = false;
    std::vector<Json>& values_;
    std::vector<std::string_view>& keys_;
    std::deque<std::string>& decodedKeys_;
    std::vector<Frame>& frames_;
    std::vector<std::uint32_t>& keyTable_;
    std::string& decoding_;
    Stacks& stacks_;
};

} // namespace

const char* closingQuote(const char* p, const char* end) {
    for (;;) {
        const auto* quote = static_cast<const char*>(std::memchr(p, '"', std::size_t(end - p)));
        if (quote == nullptr) {
            return nullptr;
        }
        const char* before = quote;
        while (before > p && before[-1] == '\\') {
            --before;
        }
        if ((quote - before) % 2 == 0) {
            return quote;
        }
        p = quote + 1;
    }
}

std::optional<nlohmann::ordered_json> readFast(std::string_view text) {
    thread_local Stacks stacks;
    return Reader(text, stacks).read();
}

} // namespace qv::json::detail
