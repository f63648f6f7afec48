/*
 * Builds a line from its text and box; an absent box gives the zero rectangle, absent text an
 * empty string, and the elements are read only to check them.
 */
#include "vistrel/client/text_line.h"

#include "vistrel/client/ocr_map_reader.h"
#include "vistrel/client/text_element.h"

namespace qv {

TextLine TextLine::fromMap(const vistrel::EncodableMap& map) {
    const OcrMapReader reader = OcrMapReader::of(map);
    TextLine line;
    line.boundingBox = reader.rect("boundingBox");
    reader.listOfMaps<TextElement>("elements");
    line.text = reader.text("text");
    reader.number("confidence");
    return line;
}

} // namespace qv
