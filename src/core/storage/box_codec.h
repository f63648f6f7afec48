#pragma once

#include "core/storage/box_key.h"
#include "core/storage/box_value.h"

#include <QCborValue>

namespace qv {

class BoxAdapterRegistry;

// Maps box keys and values to CBOR and back. Records become the tag kRecordTag around
// [type id, adapter bytes]; everything else maps to its plain CBOR kind.
class BoxCodec {
public:
    static constexpr quint64 kRecordTag = 0x5156; // private use, outside the tags Qt interprets

    explicit BoxCodec(const BoxAdapterRegistry* registry)
        : registry_(registry) {}

    // Throws BoxError for a record type without an adapter.
    QCborValue encode(const BoxValue& value) const;
    // Throws BoxReadError for CBOR this store never writes, BoxError for an unknown record type.
    BoxValue decode(const QCborValue& cbor) const;

    static QCborValue encodeKey(const BoxKey& key);
    static BoxKey decodeKey(const QCborValue& cbor);

private:
    QCborValue encodeRecord(const BoxValue& value) const;
    BoxValue decodeRecord(const QCborValue& tagged) const;

    const BoxAdapterRegistry* registry_;
};

} // namespace qv
