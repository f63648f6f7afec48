/*
 * Finds twelve digits in the recognised text and paints over the part of the photo that shows the
 * first eight. The search joins a line's words into one string, so a number matches whether the
 * engine read it as one word or several, and then maps the match back to word boxes. The
 * rectangles count in pixels of the decoded image, so Apply must get the same image the lines were
 * read from.
 */
#include "vistrel/plugin/card_number_mask.h"

#include <QPainter>
#include <algorithm>
#include <regex>
#include <string>

namespace vistrel {

namespace {

// The pattern is compiled once, at the first call. Spaces and hyphens between groups are optional,
// and nothing is required around the match, so sixteen digits in a row match on their first
// twelve.
const std::regex& CardNumberPattern() {
    static const std::regex pattern(R"((\d{4})[\s\-]*(\d{4})[\s\-]*(\d{4}))", std::regex::ECMAScript);
    return pattern;
}

std::string LineText(const OcrLine& line) {
    std::string text;
    for (const auto& word : line.words) {
        if (!text.empty()) {
            text += ' ';
        }
        text += word.text;
    }
    return text;
}

// When the digits stand inside longer words: one box from the start of the match to the start of
// its third group, from an average character width over the line.
OcrRect EstimatedRectangle(const OcrLine& line, const std::string& text, const std::smatch& match) {
    float widths = 0;
    float height = 0;
    for (const auto& word : line.words) {
        widths += word.box.width;
        height = std::max(height, word.box.height);
    }
    // A match guarantees that the text and the word list are not empty. For the single word
    // "No:123456789012", 150 pixels wide, a character takes 150 / 15 = 10, so the box starts 30
    // pixels in and is (11 - 3) * 10 = 80 wide.
    const float charWidth = widths / static_cast<float>(text.size());
    const OcrRect& first = line.words.front().box;
    const auto start = static_cast<float>(match.position(0));
    return {first.x + start * charWidth, first.y, (static_cast<float>(match.position(3)) - start) * charWidth,
            height};
}

} // namespace

std::vector<OcrRect> CardNumberMask::FindRectangles(const OcrLines& lines) {
    for (const auto& line : lines) {
        const std::string text = LineText(line);
        std::smatch match;
        if (!std::regex_search(text, match, CardNumberPattern())) {
            continue;
        }
        const std::string firstGroup = match.str(1);
        const std::string secondGroup = match.str(2);
        std::vector<OcrRect> rectangles;
        for (const auto& word : line.words) {
            // Only a word equal to a whole group counts; "12345678" equals neither, and without
            // any such word the box is estimated.
            if (word.text == firstGroup || word.text == secondGroup) {
                rectangles.push_back(word.box);
            }
        }
        if (rectangles.empty()) {
            rectangles.push_back(EstimatedRectangle(line, text, match));
        }
        return rectangles;
    }
    return {};
}

Bytes CardNumberMask::Apply(const Bytes& imageBytes, const std::vector<OcrRect>& rectangles) {
    const QImage image = ImageCodec::Load(imageBytes);
    if (image.isNull()) {
        return {};
    }
    QImage canvas(image.size(), QImage::Format_ARGB32);
    if (canvas.isNull()) {
        return {};
    }
    canvas.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the canvas is encoded.
        QPainter painter(&canvas);
        painter.drawImage(0, 0, image);
        for (const auto& r : rectangles) {
            // A 100 by 20 box at (50, 40) gets margins of 5 and 2, so the fill covers 110 by 24
            // from (45, 38).
            const float mx = 0.05f * r.width;
            const float my = 0.1f * r.height;
            painter.fillRect(QRectF(r.x - mx, r.y - my, r.width + 2 * mx, r.height + 2 * my), Qt::black);
        }
    }
    return ImageCodec::Encode(canvas, ImageEncoder::Jpeg, 90);
}

} // namespace vistrel
