#pragma once

#include "vistrel/host/encodable_value.h"

namespace qv {

// One recognised word. Its values are checked for their kind and not kept.
struct TextElement {
    static TextElement fromMap(const vistrel::EncodableMap& map);

    friend bool operator==(const TextElement&, const TextElement&) = default;
};

} // namespace qv
