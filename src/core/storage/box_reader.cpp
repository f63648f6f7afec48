/*
 * Reads single bytes and CBOR values from one buffer, with pos_ as the shared position. Calls must
 * follow the order in which the data was written.
 */
#include "core/storage/box_reader.h"

#include "core/storage/box_codec.h"
#include "core/storage/box_error.h"

#include <QCborStreamReader>

namespace qv {

quint8 BoxReader::readByte() {
    if (availableBytes() < 1) {
        throw BoxReadError::notEnoughBytes();
    }
    return static_cast<quint8>(bytes_.at(pos_++));
}

BoxValue BoxReader::readValue() {
    if (availableBytes() < 1) {
        throw BoxReadError::notEnoughBytes();
    }
    // CBOR marks its own end, so the parser can be given all the remaining bytes.
    QCborStreamReader stream(QByteArray::fromRawData(bytes_.constData() + pos_, availableBytes()));
    const QCborValue cbor = QCborValue::fromCbor(stream);
    const QCborError error = stream.lastError();
    if (error == QCborError::EndOfFile) {
        throw BoxReadError::notEnoughBytes();
    }
    if (error != QCborError::NoError) {
        throw BoxReadError("Invalid value in record bytes: " + error.toString().toStdString());
    }
    // Reached only after a successful parse; a parse error leaves pos_ unchanged.
    pos_ += stream.currentOffset();
    return BoxCodec(registry_).decode(cbor);
}

} // namespace qv
