#pragma once

#include <QString>

namespace qv {

// The shortest decimal text that reads back as the same value, whole values with ".0" ("7.5", "12.0").
QString formatSpecDecimal(double value);

} // namespace qv
