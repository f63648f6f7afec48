// Reading the recognition reply into the client's records, kind checks included.
#include "vistrel/client/ocr_map_reader.h"
#include "vistrel/client/ocr_result.h"
#include "vistrel/client/reply_type_error.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using vistrel::EncodableList;
using vistrel::EncodableMap;
using vistrel::EncodableValue;

// The edges are `EncodableValue` and not `double` so that a case can put a wrong kind, such as the
// text "1", in one of them.
EncodableMap box(EncodableValue left, EncodableValue top, EncodableValue width, EncodableValue height) {
    return {{"left", left}, {"top", top}, {"width", width}, {"height", height}};
}

// A complete, valid line with one element that repeats its text and box. The error cases start
// from it and spoil a single value.
EncodableMap lineMap(const char* text, double top) {
    return {{"text", text},
            {"boundingBox", box(10.5, top, 100.0, 40.0)},
            {"confidence", 0.9},
            {"elements",
             EncodableList{EncodableMap{
                 {"text", text}, {"boundingBox", box(10.5, top, 100.0, 40.0)}, {"confidence", 0.9}}}}};
}

EncodableMap blockMap(EncodableList lines) {
    return {{"text", "x"},
            {"boundingBox", box(0.0, 0.0, 1.0, 1.0)},
            {"recognizedLanguage", "en"},
            {"lines", std::move(lines)}};
}

TEST(OcrResult, ReadsBlocksAndLinesInTheOrderOfTheReply) {
    // The second block holds two lines, so the order within a block is checked as well as the
    // order of the blocks. The text, the truth value and the image bytes at the top are valid
    // values that must not disturb the reading.
    const EncodableMap reply{
        {"text", "PORK\n4521"},
        {"isPrinted", true},
        {"maskedImageBytes", std::vector<std::uint8_t>{0xFF, 0xD8}},
        {"blocks",
         EncodableList{blockMap({lineMap("PORK", 20)}), blockMap({lineMap("4521", 140), lineMap("B", 200)})}},
    };

    const OcrResult result = OcrResult::fromMap(reply);

    ASSERT_EQ(result.blocks.size(), 2);
    EXPECT_EQ(result.blocks[0].lines, (QList<TextLine>{{"PORK", QRectF(10.5, 20, 100, 40)}}));
    EXPECT_EQ(result.blocks[1].lines,
              (QList<TextLine>{{"4521", QRectF(10.5, 140, 100, 40)}, {"B", QRectF(10.5, 200, 100, 40)}}));
    // `QRectF` gives the true edges, 10.5 + 100 and 140 + 40, without the one pixel less that the
    // integer `QRect` reports.
    EXPECT_EQ(result.blocks[1].lines[0].boundingBox.right(), 110.5);
    EXPECT_EQ(result.blocks[1].lines[0].boundingBox.bottom(), 180);
}

TEST(OcrResult, AbsentAndNullValuesTakeTheirDefaults) {
    EXPECT_TRUE(OcrResult::fromMap({}).blocks.isEmpty());
    // The line has a null text and no box at all, which become an empty string and an empty
    // rectangle. The number under "maskedImageBytes" is not a byte list, yet it raises nothing,
    // unlike a wrong kind under "isPrinted" in the error cases below.
    const OcrResult result = OcrResult::fromMap(
        {{"blocks",
          EncodableList{EncodableMap{{"lines", EncodableList{EncodableMap{{"text", EncodableValue()}}}},
                                     {"recognizedLanguage", EncodableValue()}}}},
         {"text", EncodableValue()},
         {"isPrinted", EncodableValue()},
         {"maskedImageBytes", 5}});
    ASSERT_EQ(result.blocks.size(), 1);
    EXPECT_EQ(result.blocks[0].lines, (QList<TextLine>{{"", QRectF()}}));
}

TEST(OcrResult, ParseRectTakesAnyNumberAndNullAsZero) {
    EXPECT_EQ(parseRect(EncodableValue()), QRectF(0, 0, 0, 0));
    // The edges mix 32-bit integers, a 64-bit integer and a double; all widen to `double`, so a
    // whole number sent as an integer is no error.
    EXPECT_EQ(parseRect(EncodableMap{{"left", 1}, {"top", std::int64_t{2}}, {"width", 3.5}, {"height", 4}}),
              QRectF(1, 2, 3.5, 4));
}

TEST(OcrResult, ValuesOfAnotherKindRaiseTheTypeError) {
    // Wraps the spoiled line in an otherwise valid block and reply, so the reader has to go down
    // to the line to find the fault.
    const auto withLine = [](EncodableMap line) {
        return EncodableMap{{"blocks", EncodableList{blockMap({std::move(line)})}}};
    };
    auto lineWith = [](const char* key, EncodableValue value) {
        EncodableMap line = lineMap("A", 0);
        // Assigning through the key replaces the valid value; `emplace` would keep the old one and
        // the case would test nothing.
        line[EncodableValue(key)] = std::move(value);
        return line;
    };
    auto elementWith = [](const char* key, EncodableValue value) {
        // The element starts without a box, and the box case adds one that lacks its top.
        EncodableMap element{{"text", "A"}, {"confidence", 0.9}};
        element[EncodableValue(key)] = std::move(value);
        EncodableMap line = lineMap("A", 0);
        line[EncodableValue("elements")] = EncodableList{std::move(element)};
        return line;
    };
    EncodableMap blockWithLanguage = blockMap({});
    blockWithLanguage[EncodableValue("recognizedLanguage")] = 1;
    // The cases go from the top of the reply down to the elements of a line. A box may be absent,
    // as the defaults test shows, but one that is present must have its edges: a missing width or
    // top raises the error and is not read as zero.
    const std::vector<std::pair<const char*, EncodableMap>> cases{
        {"blocks not a list", {{"blocks", EncodableMap{}}}},
        {"a block not a map", {{"blocks", EncodableList{"block"}}}},
        {"text not a text", {{"text", 1}}},
        {"isPrinted not a truth value", {{"isPrinted", 1}}},
        {"a key not a text", {{1, "x"}}},
        {"recognizedLanguage not a text", {{"blocks", EncodableList{blockWithLanguage}}}},
        {"line text not a text", withLine(lineWith("text", 5))},
        {"confidence not a number", withLine(lineWith("confidence", "0.9"))},
        {"box not a map", withLine(lineWith("boundingBox", EncodableList{}))},
        {"box without width",
         withLine(lineWith("boundingBox", EncodableMap{{"left", 1.0}, {"top", 1.0}, {"height", 1.0}}))},
        {"box edge not a number", withLine(lineWith("boundingBox", box("1", 1.0, 1.0, 1.0)))},
        {"an element not a map", withLine(lineWith("elements", EncodableList{1}))},
        {"element text not a text", withLine(elementWith("text", true))},
        {"element box without top",
         withLine(elementWith("boundingBox", EncodableMap{{"left", 1.0}, {"width", 1.0}, {"height", 1.0}}))},
        {"element confidence not a number", withLine(elementWith("confidence", "high"))},
    };
    for (const auto& [label, reply] : cases) {
        // The label names the failing case, since all of them share this one check.
        EXPECT_THROW(OcrResult::fromMap(reply), ReplyTypeError) << label;
    }
}

} // namespace
} // namespace qv
