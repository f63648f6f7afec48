/*
 * Turns EncodableValue trees into bytes and back. Encoding visits the held alternative with
 * Writer, which appends a type byte and payload and calls StandardCodec::Write again for nested
 * values. Decoding moves a CodecReader through the message, its position advancing past each part
 * only after a bounds check. The two sides mirror each other, so a change to sizes, padding or
 * type bytes has to be made in both.
 */
#include "vistrel/host/standard_codec.h"

#include <bit>
#include <cstring>
#include <limits>
#include <type_traits>

namespace vistrel {

namespace {

// Numbers are copied as raw memory, so a big-endian build would produce swapped bytes; it is
// stopped at compile time.
static_assert(std::endian::native == std::endian::little, "the codec copies numbers in host byte order");

// These values are the wire format, so they must not be renumbered. 5 is not assigned and is
// rejected when read.
enum Type : std::uint8_t {
    kNull = 0,
    kTrue = 1,
    kFalse = 2,
    kInt32 = 3,
    kInt64 = 4,
    kFloat64 = 6,
    kString = 7,
    kUint8List = 8,
    kInt32List = 9,
    kInt64List = 10,
    kFloat64List = 11,
    kList = 12,
    kMap = 13,
    kFloat32List = 14,
};

void writeBytes(std::vector<std::uint8_t>& out, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out.insert(out.end(), bytes, bytes + size);
}

template <typename T> void writeScalar(std::vector<std::uint8_t>& out, T value) {
    writeBytes(out, &value, sizeof value);
}

// The first byte is either the size or a marker for a wider field: 253 is written as the byte 253,
// 254 as 254, 254, 0, and 300 as 254, 44, 1.
void writeSize(std::vector<std::uint8_t>& out, std::size_t size) {
    if (size < 254) {
        out.push_back(static_cast<std::uint8_t>(size));
    } else if (size <= std::numeric_limits<std::uint16_t>::max()) {
        out.push_back(254);
        writeScalar(out, static_cast<std::uint16_t>(size));
    } else if (size <= std::numeric_limits<std::uint32_t>::max()) {
        out.push_back(255);
        writeScalar(out, static_cast<std::uint32_t>(size));
    } else {
        throw CodecError("value too large to encode");
    }
}

// Rounds the length up to the next multiple: with alignment 8, 9 bytes become (9 + 7) / 8 * 8 =
// 16, while 16 stay 16.
void writeAlignment(std::vector<std::uint8_t>& out, std::size_t alignment) {
    out.resize((out.size() + alignment - 1) / alignment * alignment, 0);
}

template <typename T>
void writeArray(std::vector<std::uint8_t>& out, std::uint8_t type, const std::vector<T>& items) {
    out.push_back(type);
    writeSize(out, items.size());
    writeBytes(out, items.data(), items.size() * sizeof(T));
}

// The visitor behind Write, with an overload for each alternative of the variant.
struct Writer {
    std::vector<std::uint8_t>& out;

    void operator()(std::monostate) const { out.push_back(kNull); }
    void operator()(bool value) const { out.push_back(value ? kTrue : kFalse); }
    void operator()(std::int32_t value) const {
        out.push_back(kInt32);
        writeScalar(out, value);
    }
    void operator()(std::int64_t value) const {
        out.push_back(kInt64);
        writeScalar(out, value);
    }
    void operator()(double value) const {
        out.push_back(kFloat64);
        // Padding follows the type byte. A lone float64 has its type at offset 0, seven zeros,
        // then the number at offset 8, 16 bytes in all.
        writeAlignment(out, 8);
        writeScalar(out, value);
    }
    void operator()(const std::string& value) const {
        out.push_back(kString);
        writeSize(out, value.size());
        writeBytes(out, value.data(), value.size());
    }
    void operator()(const std::vector<std::uint8_t>& value) const { writeArray(out, kUint8List, value); }
    void operator()(const std::vector<std::int32_t>& value) const { writeArray(out, kInt32List, value); }
    void operator()(const std::vector<std::int64_t>& value) const { writeArray(out, kInt64List, value); }
    void operator()(const std::vector<double>& value) const { writeArray(out, kFloat64List, value); }
    void operator()(const std::vector<float>& value) const { writeArray(out, kFloat32List, value); }
    void operator()(const EncodableList& value) const {
        out.push_back(kList);
        writeSize(out, value.size());
        for (const auto& item : value) {
            // Nested values go into the same buffer, so their padding still counts from the
            // message start.
            StandardCodec::Write(out, item);
        }
    }
    void operator()(const EncodableMap& value) const {
        out.push_back(kMap);
        writeSize(out, value.size());
        for (const auto& [key, item] : value) {
            StandardCodec::Write(out, key);
            StandardCodec::Write(out, item);
        }
    }
};

} // namespace

void StandardCodec::Write(std::vector<std::uint8_t>& out, const EncodableValue& value) {
    std::visit(Writer{out}, value.Variant());
}

std::vector<std::uint8_t> StandardCodec::Encode(const EncodableValue& value) {
    std::vector<std::uint8_t> out;
    Write(out, value);
    return out;
}

EncodableValue StandardCodec::Decode(std::span<const std::uint8_t> message) {
    CodecReader reader(message);
    EncodableValue value = reader.ReadValue();
    // Without this check, a valid value followed by extra bytes would be accepted.
    reader.ExpectEnd();
    return value;
}

EncodableValue CodecReader::ReadValue() {
    // Each top-level value starts with a fresh nesting count.
    return ReadValue(0);
}

void CodecReader::ExpectEnd() const {
    if (!AtEnd()) {
        throw CodecError("trailing bytes after the message");
    }
}

std::uint8_t CodecReader::ReadByte() {
    if (BytesLeft() < 1) {
        throw CodecError("message truncated");
    }
    return data_[pos_++];
}

template <typename T> T CodecReader::ReadScalar() {
    if (BytesLeft() < sizeof(T)) {
        throw CodecError("message truncated");
    }
    T value;
    // Copied because pos_ can be at an offset not aligned for T.
    std::memcpy(&value, data_.data() + pos_, sizeof value);
    pos_ += sizeof value;
    return value;
}

std::size_t CodecReader::ReadSize() {
    const std::uint8_t first = ReadByte();
    if (first < 254) {
        return first;
    }
    // The wider forms are accepted for small sizes too: 254, 5, 0 reads as 5.
    if (first == 254) {
        return ReadScalar<std::uint16_t>();
    }
    return ReadScalar<std::uint32_t>();
}

// A count of elements that each take at least elementSize bytes, checked against what is left.
std::size_t CodecReader::ReadCount(std::size_t elementSize) {
    const std::size_t count = ReadSize();
    // Dividing avoids the overflow that count * elementSize could have. With 20 bytes left and
    // 8-byte elements, 20 / 8 = 2, so a count of 3 is refused.
    if (count > BytesLeft() / elementSize) {
        throw CodecError("size exceeds the message");
    }
    return count;
}

void CodecReader::AlignTo(std::size_t alignment) {
    // At position 9 with alignment 8 this gives (8 - 1) % 8 = 7. The outer modulo turns the 8 of
    // an already aligned position into 0.
    const std::size_t padding = (alignment - pos_ % alignment) % alignment;
    if (BytesLeft() < padding) {
        throw CodecError("message truncated");
    }
    pos_ += padding;
}

template <typename T> std::vector<T> CodecReader::ReadArray() {
    // The count is checked before the vector is allocated, so a false size cannot request more
    // memory than the message could fill.
    const std::size_t count = ReadCount(sizeof(T));
    const std::uint8_t* begin = data_.data() + pos_;
    pos_ += count * sizeof(T);
    if constexpr (sizeof(T) == 1) {
        return std::vector<T>(begin, begin + count); // one pass, no zero fill first
    } else {
        // The elements need not be aligned in the message, so they are copied, not cast.
        std::vector<T> items(count);
        // An empty vector may have a null data pointer, which memcpy must not be given even for
        // zero bytes.
        if (count > 0) {
            std::memcpy(items.data(), begin, count * sizeof(T));
        }
        return items;
    }
}

// Values without children return from inside the switch; only lists and maps go on to the depth
// check and the recursion.
EncodableValue CodecReader::ReadValue(int depth) {
    const std::uint8_t type = ReadByte();
    switch (type) {
    case kNull:
        return EncodableValue();
    case kTrue:
        return EncodableValue(true);
    case kFalse:
        return EncodableValue(false);
    case kInt32:
        return EncodableValue(ReadScalar<std::int32_t>());
    case kInt64:
        return EncodableValue(ReadScalar<std::int64_t>());
    case kFloat64:
        AlignTo(8);
        return EncodableValue(ReadScalar<double>());
    case kString: {
        const std::size_t size = ReadCount(1);
        std::string text(reinterpret_cast<const char*>(data_.data() + pos_), size);
        pos_ += size;
        return EncodableValue(std::move(text));
    }
    case kUint8List:
        return EncodableValue(ReadArray<std::uint8_t>());
    case kInt32List:
        return EncodableValue(ReadArray<std::int32_t>());
    case kInt64List:
        return EncodableValue(ReadArray<std::int64_t>());
    case kFloat64List:
        return EncodableValue(ReadArray<double>());
    case kFloat32List:
        return EncodableValue(ReadArray<float>());
    case kList:
    case kMap:
        break;
    default:
        throw CodecError("unknown type byte " + std::to_string(type));
    }

    // The outermost container has depth 0, so 64 nested containers pass and the 65th is refused. A
    // plain value inside the 64th is still read.
    if (depth >= StandardCodec::kMaxDepth) {
        throw CodecError("nesting too deep");
    }
    if (type == kList) {
        // Every value takes at least its type byte, so a count above the bytes left cannot be
        // genuine.
        const std::size_t count = ReadCount(1);
        EncodableList items;
        for (std::size_t i = 0; i < count; ++i) {
            items.push_back(ReadValue(depth + 1));
        }
        return EncodableValue(std::move(items));
    }
    // An entry needs at least two bytes, one type byte each for key and value.
    const std::size_t count = ReadCount(2);
    EncodableMap entries;
    for (std::size_t i = 0; i < count; ++i) {
        // Read in separate statements because the evaluation order of function arguments is not
        // fixed, and the key comes first in the message.
        EncodableValue key = ReadValue(depth + 1);
        EncodableValue item = ReadValue(depth + 1);
        // When a key is repeated, emplace keeps the first entry; the later one is read past and
        // dropped.
        entries.emplace(std::move(key), std::move(item));
    }
    return EncodableValue(std::move(entries));
}

} // namespace vistrel
