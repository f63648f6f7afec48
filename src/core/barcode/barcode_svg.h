#pragma once

#include <QString>

namespace ZXing {
class BitMatrix;
}

namespace qv::barcode_svg {

enum class Layout {
    Linear,  // bars across the width, `caption` centred under them at a fifth of the height
    Square,  // square modules (of whole units where they fit), centred
    Stretch, // the matrix stretched over the box (stacked symbols, whose rows are already tall)
};

// The modules as SVG of width x height units: one rectangle per run of dark modules in a row.
QString write(const ZXing::BitMatrix& modules, int width, int height, Layout layout, const QString& caption);

} // namespace qv::barcode_svg
