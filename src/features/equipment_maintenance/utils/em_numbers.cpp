/*
 * Turns typed text into numbers in two steps: a pattern first settles which spellings are allowed,
 * then the conversion settles whether the value fits. Either step failing gives no value.
 */
#include "features/equipment_maintenance/utils/em_numbers.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace qv {

std::optional<qint64> emWholeNumber(const QString& text) {
    static const QRegularExpression whole(QStringLiteral("^[+-]?[0-9]+$"));
    const QString t = text.trimmed();
    if (!whole.match(t).hasMatch()) {
        return std::nullopt;
    }
    bool ok = false;
    // The pattern has no upper length, so ok is what turns away a number beyond 64 bits.
    const qint64 value = QLocale::c().toLongLong(t.startsWith(QLatin1Char('+')) ? t.mid(1) : t, &ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

std::optional<double> emDecimalNumber(const QString& text) {
    static const QRegularExpression decimal(QStringLiteral("^[+-]?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)$"));
    const QString t = text.trimmed();
    if (!decimal.match(t).hasMatch()) {
        return std::nullopt;
    }
    // More significant digits than a double keeps would not read back as typed.
    QString digits = t;
    digits.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    // Zeros before the first and after the last nonzero digit do not count: "0.0012300" leaves
    // "00012300", first 3, last 5, so 3 significant digits. Zero itself has no nonzero digit and
    // skips the check.
    const qsizetype first = digits.indexOf(QRegularExpression(QStringLiteral("[1-9]")));
    const qsizetype last = digits.lastIndexOf(QRegularExpression(QStringLiteral("[1-9]")));
    if (first >= 0 && last - first + 1 > std::numeric_limits<double>::digits10) {
        return std::nullopt;
    }
    bool ok = false;
    // The pattern allows a closing point, so "5." is converted as "5.0".
    const double value = (t.endsWith(QLatin1Char('.')) ? t + QLatin1Char('0') : t).toDouble(&ok);
    return ok && std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

} // namespace qv
