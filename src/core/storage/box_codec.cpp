/*
 * Converts box values to CBOR and back, recursing through lists and maps. A record is written by
 * its adapter into a separate byte string, which is stored beside the adapter's type id under
 * kRecordTag. Encoding finds the adapter by the C++ record type but decoding finds it by the
 * stored id, so an adapter's id must not change while data written with it is still to be read.
 */
#include "core/storage/box_codec.h"

#include "core/storage/box_adapter_registry.h"
#include "core/storage/box_error.h"

#include <QCborArray>
#include <QCborMap>
#include <string>

namespace qv {

namespace {

// The registry is looked at only when a record turns up, so a codec without one still handles
// every other kind of value.
const BoxAdapterRegistry& requireRegistry(const BoxAdapterRegistry* registry) {
    if (registry == nullptr) {
        throw BoxError("Box records need a store with registered adapters.");
    }
    return *registry;
}

} // namespace

QCborValue BoxCodec::encode(const BoxValue& value) const {
    using Kind = BoxValue::Kind;
    switch (value.kind()) {
    case Kind::Null:
        return QCborValue(nullptr);
    case Kind::Bool:
        return QCborValue(value.toBool());
    case Kind::Int:
        return QCborValue(value.toInt());
    case Kind::Double:
        return QCborValue(value.toDouble());
    case Kind::Text:
        return QCborValue(value.toText());
    case Kind::Bytes:
        return QCborValue(value.toBytes());
    case Kind::List: {
        QCborArray array;
        for (const BoxValue& item : value.toList()) {
            array.append(encode(item));
        }
        return array;
    }
    case Kind::Map: {
        QCborMap map;
        for (const auto& [key, item] : value.toMap()) {
            map.insert(encodeKey(key), encode(item));
        }
        return map;
    }
    case Kind::Record:
        return encodeRecord(value);
    }
    // Reached only when kind() matches none of the cases; without the throw the function would end
    // without returning a value.
    throw BoxError("Unknown box value kind");
}

QCborValue BoxCodec::encodeRecord(const BoxValue& value) const {
    const BoxTypeAdapter* adapter = requireRegistry(registry_).byRecordType(value.recordType());
    if (adapter == nullptr) {
        throw BoxError(std::string("No box adapter is registered for the record type ") +
                       value.recordType().name() + ".");
    }
    BoxWriter writer(registry_);
    adapter->writeRecord(writer, value.recordAny());
    // decodeRecord accepts exactly this shape, a tagged array of the integer id and the byte
    // string, so the two must change together.
    return QCborValue(QCborTag(kRecordTag), QCborArray{adapter->typeId(), writer.bytes()});
}

BoxValue BoxCodec::decode(const QCborValue& cbor) const {
    switch (cbor.type()) {
    case QCborValue::Null:
        return {};
    case QCborValue::False:
        return false;
    case QCborValue::True:
        return true;
    case QCborValue::Integer:
        return cbor.toInteger();
    case QCborValue::Double:
        return cbor.toDouble();
    case QCborValue::String:
        return cbor.toString();
    case QCborValue::ByteArray:
        return cbor.toByteArray();
    case QCborValue::Array: {
        BoxList list;
        const QCborArray array = cbor.toArray();
        list.reserve(array.size());
        for (const QCborValue& item : array) {
            list.push_back(decode(item));
        }
        return list;
    }
    case QCborValue::Map: {
        BoxMap map;
        const QCborMap cborMap = cbor.toMap();
        for (auto it = cborMap.begin(); it != cborMap.end(); ++it) {
            // If the data holds the same key twice, the later pair wins.
            map.insert_or_assign(decodeKey(it.key()), decode(it.value()));
        }
        return map;
    }
    case QCborValue::Tag:
        return decodeRecord(cbor);
    // Types that encode never produces end here, such as undefined or the date-times and URLs for
    // which Qt has value types of its own.
    default:
        throw BoxReadError("Unsupported value in box data.");
    }
}

BoxValue BoxCodec::decodeRecord(const QCborValue& tagged) const {
    const QCborArray content = tagged.taggedValue().toArray();
    // If the tag wraps something other than an array, content is empty and the size test rejects
    // it.
    if (tagged.tag() != QCborTag(kRecordTag) || content.size() != 2 || !content.at(0).isInteger() ||
        !content.at(1).isByteArray()) {
        throw BoxReadError("Unsupported value in box data.");
    }
    const qint64 typeId = content.at(0).toInteger();
    // The stored id has 64 bits while adapters are keyed by int. Ids outside the int range count
    // as unknown, since a bare cast could turn 4294967301 into 5 and pick the wrong adapter.
    const BoxTypeAdapter* adapter = typeId >= 0 && typeId <= std::numeric_limits<int>::max()
                                        ? requireRegistry(registry_).byTypeId(static_cast<int>(typeId))
                                        : nullptr;
    if (adapter == nullptr) {
        throw BoxError("Cannot read a box record of unknown type id " + std::to_string(typeId) +
                       ": register its adapter first.");
    }
    BoxReader reader(content.at(1).toByteArray(), registry_);
    return adapter->readRecord(reader);
}

QCborValue BoxCodec::encodeKey(const BoxKey& key) {
    // The CBOR type carries the kind of key, so the int 5 and the text "5" are read back as
    // different keys.
    return key.isInt() ? QCborValue(key.toInt()) : QCborValue(key.toText());
}

BoxKey BoxCodec::decodeKey(const QCborValue& cbor) {
    if (cbor.isInteger()) {
        return BoxKey(cbor.toInteger());
    }
    if (cbor.isString()) {
        return BoxKey(cbor.toString());
    }
    throw BoxReadError("Box keys must be ints or texts.");
}

} // namespace qv
