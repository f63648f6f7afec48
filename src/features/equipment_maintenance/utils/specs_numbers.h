#pragma once

#include <QString>
#include <optional>

namespace qv {

// The number syntax of the specs dialogs: blanks around are ignored; an optional sign and
// digits (a whole number within 64 bits), a decimal also with one point and at least one digit. No
// exponent, no digit grouping. What these accept always reads.
std::optional<qint64> parseSpecWhole(const QString& text);
std::optional<double> parseSpecDecimal(const QString& text);

// The shortest decimal text that reads back as the same value, whole values with ".0" ("7.5", "12.0").
QString formatSpecDecimal(double value);

} // namespace qv
