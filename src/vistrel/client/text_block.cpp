/*
 * Builds a block from its lines; the other values are only checked for their kind, and a wrong one
 * rejects the block.
 */
#include "vistrel/client/text_block.h"

#include "vistrel/client/ocr_map_reader.h"

namespace qv {

TextBlock TextBlock::fromMap(const vistrel::EncodableMap& map) {
    const OcrMapReader reader = OcrMapReader::of(map);
    reader.rect("boundingBox");
    TextBlock block;
    block.lines = reader.listOfMaps<TextLine>("lines");
    reader.text("text");
    reader.optionalText("recognizedLanguage");
    return block;
}

} // namespace qv
