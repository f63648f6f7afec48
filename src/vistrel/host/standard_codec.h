#pragma once

#include "vistrel/host/encodable_value.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace vistrel {

// The binary codec of the plug-in channels. All numbers are little-endian.
//
// A value is one type byte followed by its payload:
//   0 null, 1 true, 2 false          no payload
//   3 int32, 4 int64                 4 or 8 bytes
//   6 float64                        padding to a multiple of 8 from the message start, then 8 bytes
//   7 UTF-8 string, 8 uint8 list     size (byte count), then the bytes
//   9 int32 list, 10 int64 list,     size (element count), then the elements of 4, 8, 8 or 4 bytes
//   11 float64 list, 14 float32 list
//   12 list                          size (entry count), then each value
//   13 map                           size (entry count), then key and value of each entry
// A size below 254 is one byte; up to 65535 it is 254 followed by a uint16; above, 255 followed by a
// uint32. Padding bytes are written as 0 and not checked when read.
//
// Decoding checks every size against the bytes left before allocating anything, rejects unknown
// type bytes, trailing bytes and nesting deeper than kMaxDepth.
class CodecError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class StandardCodec {
public:
    // Lists and maps nested deeper than this are rejected; plenty for any real reply, and it keeps a
    // hostile message from exhausting the stack.
    static constexpr int kMaxDepth = 64;

    static std::vector<std::uint8_t> Encode(const EncodableValue& value);
    // Appends one value; alignment is counted from the start of `out`, the message start.
    static void Write(std::vector<std::uint8_t>& out, const EncodableValue& value);

    // Decodes a message holding exactly one value. Throws CodecError.
    static EncodableValue Decode(std::span<const std::uint8_t> message);
};

// Reads values one after the other from one message.
class CodecReader {
public:
    explicit CodecReader(std::span<const std::uint8_t> message)
        : data_(message) {}

    EncodableValue ReadValue();
    // One byte outside any value (a reply's status byte).
    std::uint8_t ReadRawByte() { return ReadByte(); }
    bool AtEnd() const { return pos_ == data_.size(); }
    // Throws CodecError unless the whole message has been read.
    void ExpectEnd() const;

private:
    EncodableValue ReadValue(int depth);
    std::uint8_t ReadByte();
    std::size_t ReadSize();
    std::size_t ReadCount(std::size_t elementSize);
    void AlignTo(std::size_t alignment);
    template <typename T> T ReadScalar();
    template <typename T> std::vector<T> ReadArray();
    std::size_t BytesLeft() const { return data_.size() - pos_; }

    std::span<const std::uint8_t> data_;
    std::size_t pos_ = 0;
};

} // namespace vistrel
