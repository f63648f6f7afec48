#pragma once

#include "vistrel/client/text_block.h"
#include "vistrel/host/encodable_value.h"

#include <QList>

namespace qv {

// The reply of a text recognition: its blocks in the order of the reply.
struct OcrResult {
    QList<TextBlock> blocks;

    static OcrResult fromMap(const vistrel::EncodableMap& map);

    friend bool operator==(const OcrResult&, const OcrResult&) = default;
};

} // namespace qv
