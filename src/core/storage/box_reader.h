#pragma once

#include "core/storage/box_value.h"

#include <QByteArray>

namespace qv {

class BoxAdapterRegistry;

// Reads what BoxWriter wrote, front to back. Every read that runs past the end throws
// BoxReadError "Not enough bytes available.".
class BoxReader {
public:
    // Without a registry, reading a record value throws BoxError.
    explicit BoxReader(QByteArray bytes, const BoxAdapterRegistry* registry = nullptr)
        : registry_(registry)
        , bytes_(std::move(bytes)) {}

    quint8 readByte();
    BoxValue readValue();
    qsizetype availableBytes() const { return bytes_.size() - pos_; }

private:
    const BoxAdapterRegistry* registry_;
    QByteArray bytes_;
    qsizetype pos_ = 0;
};

} // namespace qv
