#pragma once

#include <QString>

namespace qv {

// One text line read from a carcass tag: its text and the top edge of its box in image pixels (only
// its order matters).
struct CarcassTagLine {
    QString text;
    double top = 0;

    friend bool operator==(const CarcassTagLine&, const CarcassTagLine&) = default;
};

} // namespace qv
