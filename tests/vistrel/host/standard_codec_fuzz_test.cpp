/*
 * Feeds the decoders 20000 inputs, alternating between damaged valid messages and random bytes,
 * and expects each to be decoded or refused with CodecError. The seeds come from the encoders
 * themselves, mutate() damages a copy, and decodeAll() runs three decoders over the result. An
 * exception of another type escapes decodeAll() and fails the test.
 */
#include "vistrel/host/standard_codec.h"
#include "vistrel/host/standard_method_codec.h"

#include <gtest/gtest.h>
#include <random>

namespace vistrel {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Valid messages to mutate, so the fuzzing reaches past the first type byte.
std::vector<Bytes> seeds() {
    // Mixes nested containers, typed lists and scalars, so that edits can hit many kinds of value.
    // The 300-byte text is longer than 253 bytes, so its size takes the three-byte form.
    const EncodableValue nested(EncodableMap{
        {"blocks",
         EncodableList{EncodableMap{{"text", "LOT 42"}, {"boundingBox", EncodableMap{{"left", 1.5}}}}}},
        {"bytes", Bytes{1, 2, 3}},
        {"ints", std::vector<std::int32_t>{1, -1}},
        {"longs", std::vector<std::int64_t>{5}},
        {"reals", std::vector<double>{0.25}},
        {"floats", std::vector<float>{1.0F}},
        {"big", std::int64_t{1} << 40},
        {"flag", false},
        {"long text", std::string(300, 'y')},
    });
    return {
        StandardCodec::Encode(nested),
        StandardMethodCodec::EncodeMethodCall(MethodCall("recognizeFromPath", nested)),
        StandardMethodCodec::EncodeSuccess(nested),
        StandardMethodCodec::EncodeError("INVALID_ARG", "Arguments required"),
    };
}

// Each decoder has its own try block, so a refusal by one does not keep the input from the next.
void decodeAll(const Bytes& input) {
    try {
        const EncodableValue value = StandardCodec::Decode(input);
        // Whatever decodes must encode and decode again.
        StandardCodec::Decode(StandardCodec::Encode(value));
    } catch (const CodecError&) {
    }
    try {
        StandardMethodCodec::DecodeMethodCall(input);
    } catch (const CodecError&) {
    }
    try {
        StandardMethodCodec::DecodeEnvelope(input);
    } catch (const CodecError&) {
    }
}

Bytes mutate(Bytes bytes, std::mt19937& rng) {
    std::uniform_int_distribution<int> byte(0, 255);
    const int edits = std::uniform_int_distribution<int>(1, 4)(rng);
    // Cutting at 0 or erasing the last byte can leave nothing; size() - 1 would then wrap around,
    // so the loop stops early.
    for (int i = 0; i < edits && !bytes.empty(); ++i) {
        const std::size_t at = std::uniform_int_distribution<std::size_t>(0, bytes.size() - 1)(rng);
        switch (std::uniform_int_distribution<int>(0, 3)(rng)) {
        case 0:
            bytes[at] = static_cast<std::uint8_t>(byte(rng));
            break;
        case 1:
            // Keeps the bytes before `at`, so at least one byte is lost.
            bytes.resize(at);
            break;
        case 2:
            bytes.insert(bytes.begin() + static_cast<long>(at), static_cast<std::uint8_t>(byte(rng)));
            break;
        default:
            bytes.erase(bytes.begin() + static_cast<long>(at));
            break;
        }
    }
    return bytes;
}

TEST(StandardCodecFuzz, SurvivesRandomAndMutatedInput) {
    constexpr int kInputs = 20000;
    // A fixed seed gives the same inputs on every run with the same standard library, so the index
    // in a failure message is enough to find the input again.
    std::mt19937 rng(20240611);
    const auto valid = seeds();
    std::uniform_int_distribution<int> byte(0, 255);
    for (int i = 0; i < kInputs; ++i) {
        Bytes input;
        if (i % 2 == 0) {
            // i is even here, so i / 2 steps through the seeds: 0, 2, 4 and 6 take seeds 0 to 3,
            // and 8 takes seed 0 again. Using i itself would skip seeds 1 and 3.
            input = mutate(valid[static_cast<std::size_t>(i / 2) % valid.size()], rng);
        } else {
            input.resize(std::uniform_int_distribution<std::size_t>(0, 64)(rng));
            for (auto& b : input) {
                b = static_cast<std::uint8_t>(byte(rng));
            }
        }
        ASSERT_NO_FATAL_FAILURE(decodeAll(input)) << "input " << i;
    }
}

} // namespace
} // namespace vistrel
