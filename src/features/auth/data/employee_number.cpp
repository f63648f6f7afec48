/*
 * Turns typed text into a 64-bit number by checking each character before converting, so " +042 "
 * gives 42.
 */
#include "features/auth/data/employee_number.h"

namespace qv {

std::optional<qint64> parseEmployeeNumber(const QString& text) {
    const QString trimmed = text.trimmed();
    const qsizetype digitsFrom =
        trimmed.startsWith(QLatin1Char('+')) || trimmed.startsWith(QLatin1Char('-')) ? 1 : 0;
    if (trimmed.size() == digitsFrom) {
        return std::nullopt;
    }
    // Only ASCII digits pass, which rules out inner blanks and digits of other scripts. A number
    // too large for 64 bits gets through here and is refused by ok below.
    for (qsizetype i = digitsFrom; i < trimmed.size(); ++i) {
        if (trimmed[i] < QLatin1Char('0') || trimmed[i] > QLatin1Char('9')) {
            return std::nullopt;
        }
    }
    bool ok = false;
    const qint64 value = trimmed.toLongLong(&ok, 10);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

} // namespace qv
