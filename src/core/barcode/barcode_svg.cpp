/*
 * Draws a matrix of dark and light modules as SVG text. The layout settles only the placement, an
 * origin and the size of one module; the same run writer then appends the rectangles to the shared
 * text stream. An empty matrix skips that step, so nothing is divided by its size, and the white
 * background still comes out.
 */
#include "core/barcode/barcode_svg.h"

#include <ZXing/BitMatrix.h>

#include <QTextStream>
#include <cmath>

namespace qv::barcode_svg {
namespace {

struct Placement {
    double x0, y0, moduleWidth, moduleHeight;
};

// A linear symbol repeats its bars in every row, so its caller draws only the first, as tall as the bars.
void writeRuns(QTextStream& out, const ZXing::BitMatrix& modules, int rows, const Placement& at) {
    for (int y = 0; y < rows; ++y) {
        int x = 0;
        while (x < modules.width()) {
            if (!modules.get(x, y)) {
                ++x;
                continue;
            }
            // Neighbouring dark modules become one rectangle: dark at 3, 4 and 5 gives start 3 and
            // x 6, so it is three modules wide.
            const int start = x;
            while (x < modules.width() && modules.get(x, y)) {
                ++x;
            }
            out << "<rect x=\"" << at.x0 + start * at.moduleWidth << "\" y=\"" << at.y0 + y * at.moduleHeight
                << "\" width=\"" << (x - start) * at.moduleWidth << "\" height=\"" << at.moduleHeight << "\"/>";
        }
    }
}

} // namespace

QString write(const ZXing::BitMatrix& modules, int width, int height, Layout layout, const QString& caption) {
    const bool linear = layout == Layout::Linear;
    QString svg;
    QTextStream out(&svg);
    out.setRealNumberPrecision(6);
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << height
        << "\" viewBox=\"0 0 " << width << ' ' << height << "\">"
        << "<rect width=\"" << width << "\" height=\"" << height << "\" fill=\"#fff\"/><g fill=\"#000\">";
    if (modules.width() > 0 && modules.height() > 0) {
        if (linear) {
            // At height 80 the text size is 16 and the bars get 80 - 19.2 = 60.8; without a
            // caption they take all 80.
            const double fontSize = height / 5.0;
            const double barHeight = caption.isEmpty() ? height : height - fontSize * 1.2;
            writeRuns(out, modules, 1, {0, 0, double(width) / modules.width(), barHeight});
        } else if (layout == Layout::Stretch) {
            writeRuns(out, modules, modules.height(),
                      {0, 0, double(width) / modules.width(), double(height) / modules.height()});
        } else {
            // Whole units per module where they fit, so no seams show between neighbouring modules.
            const double fit = std::min(double(width) / modules.width(), double(height) / modules.height());
            // A 15 x 15 matrix in a 200 x 80 box fits at 5.33, so modules measure 5 and start at x
            // 62.5, y 2.5. Below 1 the fraction stays, because rounding down would give modules of
            // size 0.
            const double module = fit >= 1 ? std::floor(fit) : fit;
            writeRuns(out, modules, modules.height(),
                      {(width - module * modules.width()) / 2, (height - module * modules.height()) / 2, module,
                       module});
        }
    }
    out << "</g>";
    if (linear && !caption.isEmpty()) {
        // The baseline lies a fifth of the text size above the bottom edge, 76.8 at height 80.
        // Escaping keeps a "<" or "&" in the caption from breaking the markup.
        out << "<text x=\"" << width / 2.0 << "\" y=\"" << height - height / 5.0 * 0.2
            << "\" font-family=\"monospace\" font-size=\"" << height / 5.0 << "\" text-anchor=\"middle\">"
            << caption.toHtmlEscaped() << "</text>";
    }
    out << "</svg>";
    out.flush();
    return svg;
}

} // namespace qv::barcode_svg
