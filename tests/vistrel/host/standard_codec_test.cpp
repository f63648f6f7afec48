/*
 * Pins down the wire format of both codecs and checks that malformed messages are refused. Values
 * are compared with literal bytes, decoded from them, or sent both ways. The literals consist of a
 * type byte, a size where the kind has one, and the contents with the low byte first. The method
 * codec puts a method name or a status byte ahead of such values, which also shifts the alignment
 * of reals.
 */
#include "vistrel/host/standard_codec.h"
#include "vistrel/host/standard_method_codec.h"

#include <cstring>
#include <gtest/gtest.h>
#include <limits>

namespace vistrel {
namespace {

using Bytes = std::vector<std::uint8_t>;

EncodableValue roundTrip(const EncodableValue& value) {
    return StandardCodec::Decode(StandardCodec::Encode(value));
}

// Shows only that both directions agree with each other; the layout itself is held by the tests
// with literal bytes.
TEST(StandardCodec, RoundTripsEveryKind) {
    const std::vector<EncodableValue> values{
        EncodableValue(),
        EncodableValue(true),
        EncodableValue(false),
        EncodableValue(std::int32_t{-7}),
        EncodableValue(std::numeric_limits<std::int32_t>::min()),
        EncodableValue(std::int64_t{1} << 40),
        EncodableValue(std::numeric_limits<std::int64_t>::min()),
        EncodableValue(-0.5),
        EncodableValue(std::numeric_limits<double>::infinity()),
        EncodableValue(""),
        EncodableValue("grüße \xF0\x9F\x90\x84"),
        EncodableValue(Bytes{}),
        EncodableValue(Bytes{0, 1, 255}),
        EncodableValue(std::vector<std::int32_t>{-1, 0, 7}),
        EncodableValue(std::vector<std::int64_t>{std::int64_t{1} << 50}),
        EncodableValue(std::vector<double>{1.25, -3.5}),
        EncodableValue(std::vector<float>{0.5F, 2.0F}),
        EncodableValue(EncodableList{}),
        EncodableValue(EncodableMap{}),
        EncodableValue(
            EncodableList{1, "two", EncodableList{3.0, EncodableValue()}, EncodableMap{{"k", true}}}),
        EncodableValue(
            EncodableMap{{"lines", EncodableMap{{"a", "b"}}}, {1, Bytes{9}}, {EncodableValue(), 2.5}}),
    };
    for (const auto& value : values) {
        // Equality also compares the kind, so an int64 that came back as an int32 of the same
        // value would fail here.
        EXPECT_EQ(roundTrip(value), value) << "kind " << value.Variant().index();
    }
}

// Type 3 is a four-byte integer and type 4 an eight-byte one. Type 8 holds bare bytes after its
// size, while the elements of a type 12 list each carry their own type byte: the single 5 takes
// three bytes in all as a byte list and seven as a list of int32.
TEST(StandardCodec, KeepsInt32AndInt64AndByteListsApart) {
    EXPECT_EQ(StandardCodec::Encode(std::int32_t{1}), (Bytes{3, 1, 0, 0, 0}));
    EXPECT_EQ(StandardCodec::Encode(std::int64_t{1}), (Bytes{4, 1, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(StandardCodec::Encode(Bytes{5}), (Bytes{8, 1, 5}));
    EXPECT_EQ(StandardCodec::Encode(EncodableList{std::int32_t{5}}), (Bytes{12, 1, 3, 5, 0, 0, 0}));
    EXPECT_FALSE(EncodableValue(std::int32_t{1}) == EncodableValue(std::int64_t{1}));
}

TEST(StandardCodec, WritesSizesInOneThreeOrFiveBytes) {
    struct Case {
        std::size_t size;
        Bytes header;
    };
    // Sizes up to 253 stand in one byte; 254 announces a 16-bit size and 255 a 32-bit one, both
    // low byte first. So the size 254 is written 254, 254, 0, and 65536 is written 255, 0, 0, 1,
    // 0. The cases lie on both sides of each step.
    const std::vector<Case> cases{
        {0, {7, 0}},
        {253, {7, 253}},
        {254, {7, 254, 254, 0}},
        {65535, {7, 254, 255, 255}},
        {65536, {7, 255, 0, 0, 1, 0}},
    };
    for (const auto& c : cases) {
        const std::string text(c.size, 'x');
        const Bytes encoded = StandardCodec::Encode(text);
        // Fatal, because the slice below would read past the end of an encoding shorter than its
        // header.
        ASSERT_EQ(encoded.size(), c.header.size() + c.size) << c.size;
        EXPECT_EQ(Bytes(encoded.begin(), encoded.begin() + static_cast<long>(c.header.size())), c.header)
            << c.size;
        EXPECT_EQ(StandardCodec::Decode(encoded), EncodableValue(text)) << c.size;
    }
}

TEST(StandardCodec, AlignsRealsToEightFromTheMessageStart) {
    const double real = 1.5;
    Bytes realBytes(8);
    std::memcpy(realBytes.data(), &real, 8);

    // The type byte takes offset 0, so seven zero bytes follow and the real starts at offset 8.
    Bytes alone{6, 0, 0, 0, 0, 0, 0, 0};
    alone.insert(alone.end(), realBytes.begin(), realBytes.end());
    EXPECT_EQ(StandardCodec::Encode(real), alone);

    // list header (2) + "a" (3) + type byte (1): two bytes of padding put the real at offset 8.
    Bytes inList{12, 2, 7, 1, 'a', 6, 0, 0};
    inList.insert(inList.end(), realBytes.begin(), realBytes.end());
    EXPECT_EQ(StandardCodec::Encode(EncodableList{"a", real}), inList);
    EXPECT_EQ(StandardCodec::Decode(inList), (EncodableValue(EncodableList{"a", real})));

    // In a reply the status byte counts: padding of six after the type byte.
    const Bytes reply = StandardMethodCodec::EncodeSuccess(real);
    // One status byte, one type byte, six of padding and eight of the real make 16. Counted from
    // the value's own start, the padding would be seven and the reply 17 bytes long.
    ASSERT_EQ(reply.size(), 16U);
    EXPECT_EQ(Bytes(reply.begin() + 8, reply.end()), realBytes);
    const auto decoded = StandardMethodCodec::DecodeEnvelope(reply);
    EXPECT_EQ(std::get<StandardMethodCodec::Success>(decoded).value, EncodableValue(real));
}

TEST(StandardCodec, WritesMapEntriesInAscendingKeyOrder) {
    // The initialiser names "b" first, yet "a" must come first on the wire, so equal maps give
    // equal bytes.
    const EncodableMap map{{"b", 2}, {"a", 1}};
    EXPECT_EQ(StandardCodec::Encode(map), (Bytes{13, 2, 7, 1, 'a', 3, 1, 0, 0, 0, 7, 1, 'b', 3, 2, 0, 0, 0}));
}

// Wraps a null in `depth` lists of one element each: 12, 1 opens a list and the closing 0 is the
// null. A depth of 2 gives 12, 1, 12, 1, 0.
Bytes nestedLists(int depth) {
    Bytes bytes;
    for (int i = 0; i < depth; ++i) {
        bytes.insert(bytes.end(), {12, 1});
    }
    bytes.push_back(0);
    return bytes;
}

TEST(StandardCodec, RejectsMalformedInput) {
    // Several cases declare more than they hold: 7, 5, 'a' promises five bytes of text and has
    // one, and 12, 200, 0 promises 200 elements with one byte left. The 4 GB list declares
    // 4294967295 bytes and has none; a failed allocation would not pass for the CodecError
    // expected here.
    const std::vector<std::pair<const char*, Bytes>> cases{
        {"empty", {}},
        {"unknown type 5", {5}},
        {"unknown type 15", {15}},
        {"unknown type 255", {255}},
        {"truncated int32", {3, 1, 2}},
        {"truncated int64", {4, 1, 2, 3, 4}},
        {"truncated padding", {6, 0, 0}},
        {"truncated real", {6, 0, 0, 0, 0, 0, 0, 0, 1}},
        {"string longer than the message", {7, 5, 'a'}},
        {"truncated 16-bit size", {7, 254, 1}},
        {"truncated 32-bit size", {8, 255, 1, 0}},
        {"4 GB byte list", {8, 255, 255, 255, 255, 255}},
        {"int64 list longer than the message", {10, 2, 1, 0, 0, 0, 0, 0, 0, 0}},
        {"list count above the bytes left", {12, 200, 0}},
        {"map missing a value", {13, 1, 0}},
        {"trailing byte", {0, 0}},
        {"too deep", nestedLists(StandardCodec::kMaxDepth + 1)},
    };
    for (const auto& [name, bytes] : cases) {
        EXPECT_THROW(StandardCodec::Decode(bytes), CodecError) << name;
    }
    // The counterpart of "too deep": exactly kMaxDepth levels are accepted, so the limit itself is
    // still allowed.
    EXPECT_NO_THROW(StandardCodec::Decode(nestedLists(StandardCodec::kMaxDepth)));
}

TEST(StandardMethodCodec, EncodesCallsAndReplies) {
    const MethodCall call("dispose", EncodableMap{{"x", 1}});
    const MethodCall decoded =
        StandardMethodCodec::DecodeMethodCall(StandardMethodCodec::EncodeMethodCall(call));
    EXPECT_EQ(decoded.MethodName(), "dispose");
    EXPECT_EQ(decoded.Arguments(), call.Arguments());

    // Status 1 marks an error; the code, the message and the details follow as three values.
    // Details that are not given are written as a null, the closing 0.
    EXPECT_EQ(StandardMethodCodec::EncodeError("E", "m"), (Bytes{1, 7, 1, 'E', 7, 1, 'm', 0}));
    const auto error = std::get<StandardMethodCodec::Error>(StandardMethodCodec::DecodeEnvelope(
        StandardMethodCodec::EncodeError("INVALID_ARG", "bytes required", 7)));
    EXPECT_EQ(error.code, "INVALID_ARG");
    EXPECT_EQ(error.message, "bytes required");
    EXPECT_EQ(error.details, EncodableValue(7));
    // A null message reads as empty text.
    EXPECT_EQ(
        std::get<StandardMethodCodec::Error>(StandardMethodCodec::DecodeEnvelope(Bytes{1, 7, 1, 'E', 0, 0}))
            .message,
        "");
    // A reply of no bytes, without even a status, is how "not implemented" is expressed.
    EXPECT_TRUE(
        std::holds_alternative<StandardMethodCodec::NotImplemented>(StandardMethodCodec::DecodeEnvelope({})));
}

TEST(StandardMethodCodec, RejectsMalformedCallsAndReplies) {
    EXPECT_THROW(StandardMethodCodec::DecodeMethodCall(Bytes{3, 1, 0, 0, 0, 0}), CodecError); // name not text
    EXPECT_THROW(StandardMethodCodec::DecodeMethodCall(Bytes{7, 1, 'a'}), CodecError);        // no argument
    EXPECT_THROW(StandardMethodCodec::DecodeMethodCall(Bytes{7, 1, 'a', 0, 0}), CodecError);  // trailing
    EXPECT_THROW(StandardMethodCodec::DecodeEnvelope(Bytes{2, 0}), CodecError); // unknown status
    EXPECT_THROW(StandardMethodCodec::DecodeEnvelope(Bytes{1, 3, 1, 0, 0, 0, 0, 0}),
                 CodecError); // code not text
    // After the code "E" comes the int32 1 where the message belongs. A null is accepted in that
    // place as empty text, a number is not.
    EXPECT_THROW(StandardMethodCodec::DecodeEnvelope(Bytes{1, 7, 1, 'E', 3, 1, 0, 0, 0, 0}), CodecError);
    // Status 0 announces a value, but none follows.
    EXPECT_THROW(StandardMethodCodec::DecodeEnvelope(Bytes{0}), CodecError);
}

} // namespace
} // namespace vistrel
