#pragma once

#include "vistrel/plugin/image_codec.h"
#include "vistrel/plugin/ocr_line.h"

#include <vector>

namespace vistrel {

// Blacks out the first card-like number read on a photo: on the first line whose text holds three
// groups of four digits, the boxes of the first two groups.
class CardNumberMask {
public:
    // The rectangles to black out, before their margins; none when no line holds such a number.
    static std::vector<OcrRect> FindRectangles(const OcrLines& lines);

    // The image with each rectangle, widened by 5 % of its width and 10 % of its height on every
    // side, filled opaque black, as JPEG of quality 90; empty when the bytes are no image.
    static Bytes Apply(const Bytes& imageBytes, const std::vector<OcrRect>& rectangles);
};

} // namespace vistrel
