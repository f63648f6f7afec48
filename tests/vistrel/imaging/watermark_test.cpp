// The watermark band and the recompression, through the real plug-in library.
#include "vistrel/imaging/test_images.h"
#include "vistrel/plugin/watermark_geometry.h"

namespace qv::test {
namespace {

using vistrel::EncodableMap;
using vistrel::EncodableValue;
using vistrel::WatermarkGeometry;

// One flat colour whose red of 90 lies well under the 150 that `textPixels` counts as text, so the
// photo itself is never taken for text.
QImage photo(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(90, 140, 200));
    return image;
}

// `emplace` leaves an existing entry alone, so a label given twice keeps its first value and the
// image gets one line fewer than was passed.
EncodableMap labels(std::initializer_list<std::pair<const char*, const char*>> entries) {
    EncodableMap map;
    for (const auto& [label, value] : entries) {
        map.emplace(label, value);
    }
    return map;
}

TEST(WatermarkGeometry, FollowsTheImageWidth) {
    struct Case {
        int width;
        std::size_t lines;
        float emSize, lineStep, margin;
        std::int64_t band;
    };
    // The em is the larger of 36 and 3 % of the width, a line step is 1.5 em and a margin is 1.5 %
    // of the width. The band holds one step for each line and a margin above and below: at width
    // 1000 with three lines, 3 * 54 + 2 * 15 = 192.
    const std::vector<Case> cases{
        {1000, 3, 36, 54, 15, 192},
        {640, 4, 36, 54, 9.6f, 235}, // 235.2 truncated
        {2000, 2, 60, 90, 30, 240},  // 3 % of the width beats 36
        {1000, 0, 36, 54, 15, 30},   // no lines: the margins alone
    };
    for (const auto& c : cases) {
        const auto g = WatermarkGeometry::For(c.width, 800, c.lines);
        EXPECT_EQ(g.emSize, c.emSize) << c.width;
        EXPECT_EQ(g.lineStep, c.lineStep) << c.width;
        // The margin is compared with a tolerance because a value such as 9.6 has no exact binary
        // form; the em and the step here are whole numbers.
        EXPECT_FLOAT_EQ(g.margin, c.margin) << c.width;
        EXPECT_EQ(g.bandHeight, c.band) << c.width;
    }
    const auto g = WatermarkGeometry::For(1000, 800, 3);
    // The first row starts one margin below the image: 800 + 15 = 815.
    EXPECT_EQ(g.firstTop, 815);
    EXPECT_EQ(g.textLeft, 20);
}

// Adds nothing to the base, which loads the plug-in anew for each test and supplies `callBytes`
// and `errorOf`.
class WatermarkTest : public PluginChannelTest {};

TEST_F(WatermarkTest, AddsTheBandBelowTheImage) {
    const EncodableMap args{{"imageBytes", encodeImage(photo(400, 300), "JPEG")},
                            {"lines", labels({{"Time", "10:30"}, {"Date", "2024-01-02"}})}};

    const Bytes jpeg = callBytes("burnWatermark", args);
    ASSERT_TRUE(isJpeg(jpeg)); // the default quality 90 is below 100
    // em 36, step 54, margin 6: two lines make a band of 120.
    EXPECT_EQ(decodeImage(jpeg).size(), QSize(400, 420));

    // The arguments above carry no quality and so take the default; this copy sets 100, for which
    // the reply is a PNG. PNG keeps the alpha channel, so the band's translucency can be read back
    // below.
    EncodableMap best = args;
    best["quality"] = 100;
    const Bytes png = callBytes("burnWatermark", best);
    ASSERT_TRUE(isPng(png));
    const QImage image = decodeImage(png);
    ASSERT_EQ(image.size(), QSize(400, 420));
    // The band is black at alpha 180 where no text is; the photo stays opaque.
    EXPECT_EQ(qAlpha(image.pixel(390, 415)), 180);
    // Pixel (10, 10) lies in the photo. Pixel (390, 415) above lies in the band's bottom margin,
    // rows 414 to 419, where no text can cover it.
    EXPECT_EQ(qAlpha(image.pixel(10, 10)), 255);
}

TEST_F(WatermarkTest, WritesEachLineInItsRowOfTheBand) {
    const Bytes png = callBytes("burnWatermark",
                                EncodableMap{{"imageBytes", encodeImage(photo(1000, 800), "PNG")},
                                             {"lines", labels({{"A", "WWWW"}, {"B", "WWWW"}, {"C", "WWWW"}})},
                                             {"quality", 100}});
    const QImage image = decodeImage(png);
    // The photo's 800 rows plus a band of 3 * 54 + 2 * 15 = 192.
    ASSERT_EQ(image.size(), QSize(1000, 992));
    // Text is white at alpha 204 over the band; rows of each line step hold some, the margin
    // below the last line and the strip left of the text edge hold none.
    const auto textPixels = [&image](int x0, int x1, int y0, int y1) {
        // The ranges are half open. Photo red is 90 and band red is 0, while solid text over the
        // band reads back at about 217, so a threshold of 150 separates them.
        int count = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                count += qRed(image.pixel(x, y)) > 150 ? 1 : 0;
            }
        }
        return count;
    };
    // The rows start at 815 and are 54 high, so they meet at 869 and 923 and the last ends at 977,
    // where the bottom margin begins.
    EXPECT_GT(textPixels(20, 400, 815, 869), 100);
    EXPECT_GT(textPixels(20, 400, 869, 923), 100);
    EXPECT_GT(textPixels(20, 400, 923, 977), 100);
    EXPECT_EQ(textPixels(0, 19, 800, 992), 0);
    EXPECT_EQ(textPixels(0, 1000, 980, 992), 0);
    EXPECT_EQ(textPixels(500, 1000, 800, 992), 0);
}

TEST_F(WatermarkTest, FailuresAnswerWatermarkFailed) {
    const Bytes jpeg = encodeImage(photo(400, 300), "JPEG");
    // At 54 rows a line, 100000 lines ask for a band of 5.4 million rows, over two billion pixels
    // at width 400. The keys are distinct numbers, so none is dropped by `emplace`.
    EncodableMap manyLines;
    for (int i = 0; i < 100000; ++i) {
        manyLines.emplace(std::to_string(i), "x");
    }
    const std::vector<std::pair<const char*, EncodableMap>> cases{
        {"negative quality", {{"imageBytes", jpeg}, {"lines", labels({{"Lot", "1"}})}, {"quality", -1}}},
        {"not an image", {{"imageBytes", Bytes{1, 2, 3}}, {"lines", labels({{"Lot", "1"}})}}},
        {"band past the pixel cap", {{"imageBytes", jpeg}, {"lines", manyLines}}},
    };
    // Each case breaks for a different reason, yet the caller sees the same code and message;
    // `errorOf` also checks that the details are null.
    for (const auto& [label, args] : cases) {
        EXPECT_EQ(errorOf("burnWatermark", args),
                  (ErrorReply{"WATERMARK_FAILED", "Could not burn watermark"}))
            << label;
    }
}

TEST_F(WatermarkTest, CompressImageReencodesOrAnswersTheInput) {
    // The input has real transparency, so the checks below show that the reply was encoded again
    // as a JPEG, which cannot hold alpha.
    QImage translucent(300, 200, QImage::Format_ARGB32);
    translucent.fill(QColor(10, 200, 30, 100));
    const Bytes png = encodeImage(translucent, "PNG");

    const Bytes jpeg = callBytes("compressImage", EncodableMap{{"imageBytes", png}});
    ASSERT_TRUE(isJpeg(jpeg));
    const QImage image = decodeImage(jpeg);
    EXPECT_EQ(image.size(), QSize(300, 200));
    EXPECT_FALSE(image.hasAlphaChannel());

    // These bytes begin like a GIF but hold no picture. The call must hand them back unchanged
    // instead of raising an error, unlike `burnWatermark`.
    const Bytes notAnImage{'G', 'I', 'F', '8', '9', 'a', 0, 1};
    EXPECT_EQ(callBytes("compressImage", EncodableMap{{"imageBytes", notAnImage}}), notAnImage);
    // A quality the encoder refuses also answers the input.
    EXPECT_EQ(callBytes("compressImage", EncodableMap{{"imageBytes", png}, {"quality", 101}}), png);
}

} // namespace
} // namespace qv::test
