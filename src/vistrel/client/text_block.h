#pragma once

#include "vistrel/client/text_line.h"
#include "vistrel/host/encodable_value.h"

#include <QList>

namespace qv {

// One recognised block: its lines in the order of the reply.
struct TextBlock {
    QList<TextLine> lines;

    static TextBlock fromMap(const vistrel::EncodableMap& map);

    friend bool operator==(const TextBlock&, const TextBlock&) = default;
};

} // namespace qv
