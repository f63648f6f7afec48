#pragma once

#include <QList>
#include <QtGlobal>

namespace qv {

// The back end's unit ids of products and scan options (e.g. "PrePackedUnitID" 202307009 is pounds).
class RUKUnitTypes {
public:
    enum Value : qint64 {
        none = 0,
        pieces = 202307001,
        bundle = 202307002,
        meter = 202307003,
        kilograms = 202307004,
        feet = 202307005,
        rolls = 202307006,
        ruck = 202307007,
        litre = 202307008,
        pounds = 202307009,
        pack = 202312010,
        cases = 202402011,
        pail = 202402012,
        bag = 202504013,
        box = 202506014,
        grams = 202506015,
        bulk = 202506016,
        basket = 202506017,
    };

    constexpr RUKUnitTypes(Value value)
        : value_(value) {}
    constexpr operator Value() const { return value_; }

    constexpr qint64 id() const { return value_; }

    static QList<RUKUnitTypes> values(); // in enumeration order
    // The unit with that id; none for an id that is not listed.
    static RUKUnitTypes fromID(qint64 id);

private:
    Value value_;
};

} // namespace qv
