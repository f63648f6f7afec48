#pragma once

#include "core/storage/box_key.h"

#include <QByteArray>
#include <QString>
#include <any>
#include <concepts>
#include <map>
#include <memory>
#include <typeindex>
#include <variant>
#include <vector>

namespace qv {

class BoxValue;
using BoxList = std::vector<BoxValue>;
using BoxMap = std::map<BoxKey, BoxValue>;

// One value of a box: null, bool, int (64-bit), double, text, bytes, a list, a map, or a record of a
// type registered with an adapter. Values are immutable; lists, maps and records are shared between
// copies, so copying a value out of a box is cheap.
//
// The typed accessors throw BoxTypeError when the value is of another kind. They are strict: an int
// is not a double, and null is not a text.
class BoxValue {
public:
    enum class Kind { Null, Bool, Int, Double, Text, Bytes, List, Map, Record };

    BoxValue() = default;
    BoxValue(std::nullptr_t) {}
    BoxValue(bool value)
        : value_(value) {}
    template <std::integral T>
    requires(!std::same_as<T, bool>) BoxValue(T value)
        : value_(static_cast<qint64>(value)) {}
    BoxValue(double value)
        : value_(value) {}
    BoxValue(QString value)
        : value_(std::move(value)) {}
    BoxValue(const char* value)
        : value_(QString::fromUtf8(value)) {}
    BoxValue(QByteArray value)
        : value_(std::move(value)) {}
    BoxValue(BoxList value);
    BoxValue(BoxMap value);

    // A record of a type that has an adapter registered with the store that writes it.
    template <std::equality_comparable T> static BoxValue record(T value) {
        BoxValue v;
        v.value_ =
            std::make_shared<const RecordHolder>(RecordHolder{std::any(std::move(value)), &recordEquals<T>});
        return v;
    }

    Kind kind() const { return static_cast<Kind>(value_.index()); }
    bool isNull() const { return kind() == Kind::Null; }
    static const char* kindName(Kind kind);

    bool toBool() const;
    qint64 toInt() const;
    double toDouble() const;
    const QString& toText() const;
    const QByteArray& toBytes() const;
    const BoxList& toList() const;
    const BoxMap& toMap() const;

    template <typename T> bool isRecord() const {
        return kind() == Kind::Record && recordType() == typeid(T);
    }
    template <typename T> const T& toRecord() const {
        const T* record = std::any_cast<T>(&recordAny(typeid(T)));
        return *record;
    }
    // The record as stored; BoxTypeError when the value is no record.
    const std::any& recordAny() const;
    std::type_index recordType() const { return recordAny().type(); }

    friend bool operator==(const BoxValue& a, const BoxValue& b);

private:
    struct RecordHolder {
        std::any value;
        bool (*equals)(const std::any&, const std::any&);
    };
    template <typename T> static bool recordEquals(const std::any& a, const std::any& b) {
        return std::any_cast<const T&>(a) == std::any_cast<const T&>(b);
    }
    const std::any& recordAny(std::type_index wanted) const;
    [[noreturn]] void throwKind(Kind wanted) const;

    // The order of the alternatives is the order of Kind.
    std::variant<std::monostate, bool, qint64, double, QString, QByteArray, std::shared_ptr<const BoxList>,
                 std::shared_ptr<const BoxMap>, std::shared_ptr<const RecordHolder>>
        value_;
};

} // namespace qv
