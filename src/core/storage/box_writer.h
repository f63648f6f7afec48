#pragma once

#include "core/storage/box_value.h"

#include <QByteArray>

namespace qv {

class BoxAdapterRegistry;

// Builds the bytes of a record: adapters write single bytes (counts, field numbers) and values in
// the store's own tagged encoding (one CBOR item per value, so each value carries its kind).
class BoxWriter {
public:
    // Without a registry, writing a record value throws BoxError.
    explicit BoxWriter(const BoxAdapterRegistry* registry = nullptr)
        : registry_(registry) {}

    void writeByte(quint8 byte) { bytes_.append(static_cast<char>(byte)); }
    void writeValue(const BoxValue& value);

    const QByteArray& bytes() const { return bytes_; }

private:
    const BoxAdapterRegistry* registry_;
    QByteArray bytes_;
};

} // namespace qv
