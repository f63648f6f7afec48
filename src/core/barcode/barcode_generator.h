#pragma once

#include <QString>

namespace qv {

// Draws a scanned code again: picks the symbology and drawing size from the name the scanner
// reports and returns the SVG text of the symbol.
class BarcodeGenerator {
public:
    // The symbology is chosen by the lower-cased name; an unknown name gives Aztec 200 x 80.
    // Content the symbology cannot encode (length, characters, check digit) gives "".
    static QString buildBarcode(const QString& symbology, const QString& content);
};

} // namespace qv
