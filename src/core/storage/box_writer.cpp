/*
 * Encodes a value with the registry's codec and appends its CBOR bytes to the record.
 */
#include "core/storage/box_writer.h"

#include "core/storage/box_codec.h"

namespace qv {

void BoxWriter::writeValue(const BoxValue& value) {
    bytes_.append(BoxCodec(registry_).encode(value).toCbor());
}

} // namespace qv
