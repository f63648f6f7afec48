/*
 * Builds the result from a reply map block by block, so one malformed block fails the whole reply.
 */
#include "vistrel/client/ocr_result.h"

#include "vistrel/client/ocr_map_reader.h"

namespace qv {

OcrResult OcrResult::fromMap(const vistrel::EncodableMap& map) {
    const OcrMapReader reader = OcrMapReader::of(map);
    OcrResult result;
    result.blocks = reader.listOfMaps<TextBlock>("blocks");
    // Read for the kind check alone; the values are dropped.
    reader.text("text");
    reader.truthValue("isPrinted");
    return result;
}

} // namespace qv
