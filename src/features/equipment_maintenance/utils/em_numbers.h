#pragma once

#include <QString>
#include <optional>

namespace qv {

// The one number rule of the maintenance forms, for every field a person types a number into: blanks
// around are ignored; an optional sign and digits (a whole number within 64 bits), a decimal also with
// one point and at least one digit, with no more significant digits than a double keeps (15). No
// exponent, no digit grouping, no "nan" or "inf": what these accept is a finite value, and always
// reads back as typed.
std::optional<qint64> emWholeNumber(const QString& text);
std::optional<double> emDecimalNumber(const QString& text);

} // namespace qv
