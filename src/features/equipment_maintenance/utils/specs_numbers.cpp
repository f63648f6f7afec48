/*
 * Writes a double in its shortest exact decimal form; whole values gain a decimal part, so 12
 * gives "12.0".
 */
#include "features/equipment_maintenance/utils/specs_numbers.h"

#include <QLocale>

namespace qv {

QString formatSpecDecimal(double value) {
    QString text = QString::number(value, 'f', QLocale::FloatingPointShortest);
    if (!text.contains(QLatin1Char('.'))) {
        text += QStringLiteral(".0");
    }
    return text;
}

} // namespace qv
