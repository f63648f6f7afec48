#pragma once

#include <QList>
#include <QString>

namespace qv {

// The label of a client address; the value's number is its id.
class AddressLabelType {
public:
    enum Value : int { shipping = 1, billing = 2, others = 3 };

    constexpr AddressLabelType(Value value)
        : value_(value) {}
    constexpr operator Value() const { return value_; }

    constexpr qint64 id() const { return value_; }
    QString label() const; // "Shipping Address", "Billing Address", "Others"

    static QList<AddressLabelType> values(); // in the order the client form offers them
    // Any unlisted id gives others.
    static AddressLabelType fromId(qint64 id);

private:
    Value value_;
};

} // namespace qv
