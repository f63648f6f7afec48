/*
 * Checks the kinds of a word's box, text and confidence; absent values pass, a wrong kind raises.
 */
#include "vistrel/client/text_element.h"

#include "vistrel/client/ocr_map_reader.h"

namespace qv {

TextElement TextElement::fromMap(const vistrel::EncodableMap& map) {
    const OcrMapReader reader = OcrMapReader::of(map);
    reader.rect("boundingBox");
    reader.text("text");
    reader.number("confidence");
    return {};
}

} // namespace qv
