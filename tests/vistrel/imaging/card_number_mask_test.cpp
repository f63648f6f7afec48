// Which boxes of a recognised line are blacked out, and how they are painted.
#include "vistrel/imaging/test_images.h"
#include "vistrel/plugin/card_number_mask.h"
#include "vistrel/plugin/vistrel_plugin.h"

namespace qv::test {
namespace {

using vistrel::CardNumberMask;
using vistrel::OcrLine;
using vistrel::OcrLines;
using vistrel::OcrRect;
using vistrel::OcrWord;

// Words of one line laid out left to right, 80 wide with 20 between them.
OcrLine line(std::initializer_list<const char*> words, float y = 50) {
    OcrLine l;
    float x = 20;
    for (const char* w : words) {
        l.words.push_back({w, {x, y, 80, 40}});
        x += 100;
    }
    return l;
}

TEST(CardNumberMask, CoversTheWordsOfTheFirstTwoGroups) {
    struct Case {
        const char* label;
        OcrLines lines;
        std::vector<OcrRect> expected;
    };
    const OcrLine fourGroups = line({"1234", "5678", "9012", "3456"});
    const OcrLine sameGroups = line({"4111", "1111", "1111", "1111"});
    const std::vector<Case> cases{
        {"four groups", {fourGroups}, {fourGroups.words[0].box, fourGroups.words[1].box}},
        {"every word equal to the second group",
         {sameGroups},
         {sameGroups.words[0].box, sameGroups.words[1].box, sameGroups.words[2].box,
          sameGroups.words[3].box}},
        {"a date and a time",
         {line({"Date", "2024", "0102", "1530"})},
         {{120, 50, 80, 40}, {220, 50, 80, 40}}},
        {"only the first matching line",
         {line({"LOT", "7"}), line({"1234", "5678", "9012"}, 50), line({"4444", "5555", "6666"}, 150)},
         {{20, 50, 80, 40}, {120, 50, 80, 40}}},
        {"no card number", {line({"PORK", "4521"}), line({"123", "4567", "8901"})}, {}},
        {"no lines", {}, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CardNumberMask::FindRectangles(c.lines), c.expected) << c.label;
    }
}

TEST(CardNumberMask, EstimatesTheBoxWhenTheDigitsStandInsideLongerWords) {
    // "1234-5678-9012-3456": 19 bytes over 190 pixels, so 10 per character; the box runs from the
    // start of the match to the start of the third group.
    OcrLine joined;
    joined.words.push_back({"1234-5678-9012-3456", {10, 20, 190, 30}});
    EXPECT_EQ(CardNumberMask::FindRectangles({joined}), (std::vector<OcrRect>{{10, 20, 100, 30}}));

    // "Card 123456789012": 17 bytes over 170 pixels; the match starts at byte 5, its third group at 13.
    OcrLine run;
    run.words.push_back({"Card", {0, 8, 50, 20}});
    run.words.push_back({"123456789012", {60, 5, 120, 24}});
    EXPECT_EQ(CardNumberMask::FindRectangles({run}), (std::vector<OcrRect>{{50, 8, 80, 24}}));
}

TEST(CardNumberMask, PaintsWidenedBlackBoxesOnAJpegCopy) {
    // A transparent PNG: the copy is a JPEG, so its transparency is not kept.
    QImage photo(440, 160, QImage::Format_ARGB32);
    photo.fill(Qt::transparent);
    QPainter(&photo).fillRect(QRect(0, 0, 440, 160), QColor(255, 255, 255, 255));
    const OcrLine words = line({"1234", "5678", "9012", "3456"});

    const Bytes masked = vistrel::VistrelPlugin::MaskCardNumbers(encodeImage(photo, "PNG"), {words});

    ASSERT_TRUE(isJpeg(masked));
    const QImage copy = decodeImage(masked);
    ASSERT_EQ(copy.size(), photo.size());
    ASSERT_FALSE(copy.hasAlphaChannel());
    // The first box spans 20..100 by 50..90; with its margins 16..104 by 46..94.
    const auto grey = [&copy](int x, int y) { return qGray(copy.pixel(x, y)); };
    EXPECT_LT(grey(18, 70), 60);  // inside the left margin
    EXPECT_LT(grey(60, 47), 60);  // inside the top margin
    EXPECT_LT(grey(160, 70), 60); // the second word
    EXPECT_GT(grey(12, 70), 190);
    EXPECT_GT(grey(60, 42), 190);
    EXPECT_GT(grey(212, 70), 190); // between the second box and the third word
    EXPECT_GT(grey(260, 70), 190); // the third word stays visible
}

TEST(CardNumberMask, NothingToMaskOrNoImageGivesNoBytes) {
    const Bytes png = encodeImage(textImage({"x"}), "PNG");
    EXPECT_TRUE(vistrel::VistrelPlugin::MaskCardNumbers(png, {line({"PORK"})}).empty());
    EXPECT_TRUE(
        vistrel::VistrelPlugin::MaskCardNumbers(Bytes{1, 2, 3}, {line({"1234", "5678", "9012"})}).empty());
}

} // namespace
} // namespace qv::test
