#pragma once

#include <QString>
#include <optional>

namespace qv {

// An employee ID as a number: decimal digits with an optional sign, surrounding blanks ignored,
// within 64 bits. Anything else is nullopt.
std::optional<qint64> parseEmployeeNumber(const QString& text);

} // namespace qv
