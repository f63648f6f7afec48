#pragma once

// The texts (JSON strings) of a document read without building the document: where one ends, where the
// root object's text under a key lies, and what a text's contents decode to. A large text that is mostly
// escapes, a list's JSON written into a string, is gone through 64 bytes at a time where the machine
// compares 16 bytes at once, rather than escape by escape.

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace qv::json::detail {

// Just past the quote that ends the text whose contents start at `from`; nullopt when no quote does.
std::optional<std::size_t> endOfText(std::string_view text, std::size_t from);

// Where the contents of the root object's text under `key` lie: [begin, end), between its quotes. Nullopt
// when the root is no object, when the key is not there or there more than once, when its value is no
// text, and when the place cannot be told without decoding (a key of the root written with an escape, a
// backslash outside a text). Only the layout is looked at: the rest of the document is not checked.
struct TextPlace {
    std::size_t begin = 0;
    std::size_t end = 0;
};
std::optional<TextPlace> rootMemberText(std::string_view text, std::string_view key);

// Whether the text holds 19 digits in a row anywhere, texts included: whether endsOfBigIntegers may find
// any, told at a fraction of its cost.
bool mayHoldBigIntegers(std::string_view text);

// Just past the last digit of each integer in the text that 64 bits do not hold, in order: digits outside
// texts, not a fraction's or an exponent's, nor followed by them.
std::vector<std::size_t> endsOfBigIntegers(std::string_view text);

// How many bytes past the decoded length decodeText may write.
inline constexpr std::size_t kDecodedRoomAfter = 16;

// The contents of a text (between its quotes, as endOfText finds its end) decoded into `out`, which has
// room for contents.size() + kDecodedRoomAfter bytes: the length written. Nullopt when JSON does not
// allow the contents: an unknown escape, a surrogate without its pair, a control character. UTF-8 is
// not checked: the bytes that are no escape are written as they are.
std::optional<std::size_t> decodeText(std::string_view contents, char* out);

} // namespace qv::json::detail
