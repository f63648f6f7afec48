/*
 * Implements the checked getters, error texts and equality of box values. Each getter compares
 * kind() with the kind it serves and leaves through throwKind() on a mismatch, so no conversion
 * takes place. Lists, maps and records sit behind shared pointers to const data, and the getters
 * return references into that data.
 */
#include "core/storage/box_value.h"

#include "core/storage/box_error.h"

namespace qv {

// Moves the list into one shared block; later copies of the value copy only the pointer.
BoxValue::BoxValue(BoxList value)
    : value_(std::make_shared<const BoxList>(std::move(value))) {}

BoxValue::BoxValue(BoxMap value)
    : value_(std::make_shared<const BoxMap>(std::move(value))) {}

const char* BoxValue::kindName(Kind kind) {
    switch (kind) {
    case Kind::Null:
        return "null";
    case Kind::Bool:
        return "bool";
    case Kind::Int:
        return "int";
    case Kind::Double:
        return "double";
    case Kind::Text:
        return "text";
    case Kind::Bytes:
        return "bytes";
    case Kind::List:
        return "list";
    case Kind::Map:
        return "map";
    case Kind::Record:
        return "record";
    }
    return "unknown";
}

void BoxValue::throwKind(Kind wanted) const {
    // Calling toInt() on the double 2.0 gives "Box value is double, not int".
    throw BoxTypeError(std::string("Box value is ") + kindName(kind()) + ", not " + kindName(wanted));
}

bool BoxValue::toBool() const {
    if (kind() != Kind::Bool) {
        throwKind(Kind::Bool);
    }
    return std::get<bool>(value_);
}

qint64 BoxValue::toInt() const {
    if (kind() != Kind::Int) {
        throwKind(Kind::Int);
    }
    return std::get<qint64>(value_);
}

double BoxValue::toDouble() const {
    if (kind() != Kind::Double) {
        throwKind(Kind::Double);
    }
    return std::get<double>(value_);
}

const QString& BoxValue::toText() const {
    if (kind() != Kind::Text) {
        throwKind(Kind::Text);
    }
    return std::get<QString>(value_);
}

const QByteArray& BoxValue::toBytes() const {
    if (kind() != Kind::Bytes) {
        throwKind(Kind::Bytes);
    }
    return std::get<QByteArray>(value_);
}

const BoxList& BoxValue::toList() const {
    if (kind() != Kind::List) {
        throwKind(Kind::List);
    }
    // The reference lasts only as long as some BoxValue still shares this list.
    return *std::get<std::shared_ptr<const BoxList>>(value_);
}

const BoxMap& BoxValue::toMap() const {
    if (kind() != Kind::Map) {
        throwKind(Kind::Map);
    }
    return *std::get<std::shared_ptr<const BoxMap>>(value_);
}

const std::any& BoxValue::recordAny() const {
    if (kind() != Kind::Record) {
        throwKind(Kind::Record);
    }
    return std::get<std::shared_ptr<const RecordHolder>>(value_)->value;
}

const std::any& BoxValue::recordAny(std::type_index wanted) const {
    const std::any& record = recordAny();
    // toRecord() dereferences the result of its any_cast unchecked and relies on this test to rule
    // out a null pointer.
    if (record.type() != wanted) {
        throw BoxTypeError(std::string("Box value is a record of type ") + record.type().name() + ", not " +
                           wanted.name());
    }
    return record;
}

bool operator==(const BoxValue& a, const BoxValue& b) {
    // Kinds are compared first, so the int 1 and the double 1.0 are unequal.
    if (a.kind() != b.kind()) {
        return false;
    }
    switch (a.kind()) {
    case BoxValue::Kind::List:
        // Compares the contents, element by element through this same operator; comparing value_
        // would compare only the pointers.
        return a.toList() == b.toList();
    case BoxValue::Kind::Map:
        return a.toMap() == b.toMap();
    case BoxValue::Kind::Record:
        // The type test must stay first: equals() casts both sides to the type of a, and the cast
        // throws if b holds another.
        return a.recordType() == b.recordType() &&
               std::get<std::shared_ptr<const BoxValue::RecordHolder>>(a.value_)->equals(a.recordAny(),
                                                                                         b.recordAny());
    default:
        // The remaining kinds are stored in the variant itself, so its own comparison suffices. A
        // double holding NaN is therefore unequal even to itself.
        return a.value_ == b.value_;
    }
}

} // namespace qv
