/*
 * Checks how loosely typed call arguments become typed call records. Each test builds an argument
 * map, parses it through `parseAs`, which also checks that the expected alternative was chosen,
 * and compares the fields. Optional keys that are absent or of another kind must fall back to the
 * default of their method, while required values arrive unchanged.
 */
#include "vistrel/plugin/method_call_parser.h"

#include <gtest/gtest.h>

namespace vistrel {
namespace {

using Bytes = std::vector<std::uint8_t>;

// On a wrong alternative this records a failure and returns an empty `T`, so the caller can go on
// without a null pointer. An ASSERT would not compile here, because it needs a function that
// returns void.
template <typename T> T parseAs(const char* method, EncodableMap arguments) {
    const ParsedMethodCall parsed = MethodCallParser::Parse(MethodCall(method, std::move(arguments)));
    const T* call = std::get_if<T>(&parsed);
    EXPECT_NE(call, nullptr) << method << " parsed as alternative " << parsed.index();
    return call ? *call : T{};
}

TEST(MethodCallParser, FillsDefaultsForAbsentOrWrongKindOptionalKeys) {
    const Bytes image{1, 2};
    const EncodableMap lines{{"Lot", "42"}, {"Date", "2024-06-11"}};

    const auto watermark =
        parseAs<BurnWatermarkCall>("burnWatermark", {{"imageBytes", image}, {"lines", lines}});
    EXPECT_EQ(watermark.imageBytes, image);
    EXPECT_EQ(watermark.lines, (std::map<std::string, std::string>{{"Date", "2024-06-11"}, {"Lot", "42"}}));
    EXPECT_EQ(watermark.quality, 90);

    struct QualityCase {
        EncodableValue quality;
        std::int32_t watermark;
        std::int32_t compress;
    };
    // Only a 32-bit integer is accepted. The same 55 as a 64-bit integer or a double falls back to
    // the default, 90 for the watermark and 80 for compression, and so does null. No range check
    // happens here, so -1 reaches the encoder's side.
    const std::vector<QualityCase> qualities{
        {std::int32_t{55}, 55, 55}, {std::int32_t{-1}, -1, -1}, // passed on unclamped
        {std::int64_t{55}, 90, 80}, {55.0, 90, 80},
        {EncodableValue(), 90, 80},
    };
    for (const auto& q : qualities) {
        EXPECT_EQ(parseAs<BurnWatermarkCall>(
                      "burnWatermark", {{"imageBytes", image}, {"lines", lines}, {"quality", q.quality}})
                      .quality,
                  q.watermark);
        EXPECT_EQ(parseAs<CompressImageCall>("compressImage", {{"imageBytes", image}, {"quality", q.quality}})
                      .quality,
                  q.compress);
    }
    EXPECT_EQ(parseAs<CompressImageCall>("compressImage", {{"imageBytes", image}}).quality, 80);
}

TEST(MethodCallParser, PdfPageDefaults) {
    const Bytes pdf{'%', 'P', 'D', 'F'};
    struct Case {
        EncodableMap extra;
        std::int32_t page;
        double scale;
    };
    // The kinds are strict both ways: a scale of integer 3 is not a double and gives 2.0, and a
    // page sent as text gives 0. A page of 2^40 does not fit 32 bits and also gives 0 instead of a
    // truncated number.
    const std::vector<Case> cases{
        {{}, 0, 2.0},
        {{{"page", 3}, {"scale", 1.5}}, 3, 1.5},
        {{{"page", "3"}, {"scale", 3}}, 0, 2.0},
        {{{"page", std::int64_t{1} << 40}}, 0, 2.0},
    };
    // Each case is copied because the list is const and the PDF bytes are added to its map.
    for (auto c : cases) {
        c.extra.emplace("pdfBytes", pdf);
        const auto call = parseAs<RenderPdfPageCall>("renderPdfPage", c.extra);
        EXPECT_EQ(call.pdfBytes, pdf);
        EXPECT_EQ(call.page, c.page);
        EXPECT_EQ(call.scale, c.scale);
    }
}

TEST(MethodCallParser, CopiesRequiredValues) {
    EXPECT_EQ(parseAs<RecognizeFromPathCall>("recognizeFromPath", {{"imagePath", "/tmp/tag.jpg"}}).imagePath,
              "/tmp/tag.jpg");
    EXPECT_EQ(parseAs<RecognizeFromBytesCall>("recognizeFromBytes", {{"bytes", Bytes{7}}}).bytes, Bytes{7});
    EXPECT_EQ(parseAs<GetPdfPageCountCall>("getPdfPageCount", {{"pdfBytes", Bytes{8}}}).pdfBytes, Bytes{8});
}

} // namespace
} // namespace vistrel
