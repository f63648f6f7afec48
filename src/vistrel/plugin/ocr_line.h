#pragma once

#include <string>
#include <vector>

namespace vistrel {

// A rectangle in pixels of the decoded image, origin at its top-left corner, in single precision as
// the engine reports it.
struct OcrRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    friend bool operator==(const OcrRect&, const OcrRect&) = default;
};

struct OcrWord {
    std::string text; // UTF-8
    OcrRect box;
};

// One line the engine read: its words in reading order.
struct OcrLine {
    std::vector<OcrWord> words;
};

using OcrLines = std::vector<OcrLine>;

} // namespace vistrel
