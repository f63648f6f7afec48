/*
 * Renders a barcode as SVG text from a symbology name and its content. The name selects a table
 * row with format and box size, ZXing encodes the content into a matrix of modules, and the SVG
 * writer fits that matrix into the box. Content that the format cannot encode yields a null string
 * instead of an exception.
 */
#include "core/barcode/barcode_generator.h"

#include "core/barcode/barcode_svg.h"

#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

#include <stdexcept>

namespace qv {
namespace {

using ZXing::BarcodeFormat;

struct Symbology {
    const char* name;
    BarcodeFormat format;
    int width;
    int height;
    bool gs1 = false;
};

// First match wins; anything else is Aztec at 200 x 80.
constexpr Symbology kTable[] = {
    {"code 39", BarcodeFormat::Code39, 200, 80},
    {"code 93", BarcodeFormat::Code93, 200, 80},
    {"code 128", BarcodeFormat::Code128, 200, 80},
    {"gs1-128", BarcodeFormat::Code128, 200, 80, true},
    {"interleaved 2 of 5", BarcodeFormat::ITF, 200, 80},
    {"ean-13", BarcodeFormat::EAN13, 200, 80},
    {"ean-8", BarcodeFormat::EAN8, 200, 80},
    {"upc-a", BarcodeFormat::UPCA, 200, 80},
    {"upc-e", BarcodeFormat::UPCE, 100, 80},
    {"codebar", BarcodeFormat::Codabar, 200, 80},
    {"qr code", BarcodeFormat::QRCode, 200, 200},
    {"pdf417", BarcodeFormat::PDF417, 200, 30},
    {"data matrix", BarcodeFormat::DataMatrix, 200, 200},
    {"aztec", BarcodeFormat::Aztec, 200, 200},
};
// Differs from the table's "aztec" row in height: the name "aztec" gives a 200 x 200 box, an
// unknown name 200 x 80.
constexpr Symbology kOther{"", BarcodeFormat::Aztec, 200, 80};

const Symbology& select(const QString& name) {
    // Case is ignored but the rest must match exactly: "Code 128" finds its row, while "code128"
    // falls through to kOther.
    const QString lower = name.toLower();
    for (const Symbology& s : kTable) {
        if (lower == QLatin1String(s.name)) {
            return s;
        }
    }
    return kOther;
}

bool isLinear(BarcodeFormat format) {
    // Each format is one bit and LinearCodes is the mask of the one-dimensional ones, so a
    // non-zero result means a linear format.
    return (static_cast<int>(format) & static_cast<int>(BarcodeFormat::LinearCodes)) != 0;
}

// The writer's escape for FNC1 in Code 128; leading, it makes the symbol GS1-128.
constexpr wchar_t kFnc1 = L'\u00f1';
constexpr int kStackedQuietZone = 2;

} // namespace

QString BarcodeGenerator::buildBarcode(const QString& symbology, const QString& content) {
    const Symbology& s = select(symbology);
    std::wstring text = content.toStdWString();
    if (s.gs1) {
        // Only the encoded text gets the prefix; content stays unchanged and is what the SVG
        // writer receives below.
        text.insert(text.begin(), kFnc1);
    }
    ZXing::BitMatrix modules;
    try {
        // Size 0: one pixel per module, so the SVG scales the modules itself.
        ZXing::MultiFormatWriter writer(s.format);
        if (s.format == BarcodeFormat::PDF417) {
            writer.setMargin(kStackedQuietZone); // its own default is too wide for a 200 x 30 box
        }
        modules = writer.encode(text, 0, 0);
    } catch (const std::invalid_argument&) {
        // Reached, for example, when EAN-13 is given five digits.
        return QString();
    }
    // Linear symbols hand their content to the writer as text; the two-dimensional ones below pass
    // an empty string.
    if (isLinear(s.format)) {
        return barcode_svg::write(modules, s.width, s.height, barcode_svg::Layout::Linear, content);
    }
    // PDF417 alone may be stretched to its 200 x 30 box; the other matrix codes use the square
    // layout, even in the 200 x 80 fallback box.
    const auto layout = s.format == BarcodeFormat::PDF417 ? barcode_svg::Layout::Stretch : barcode_svg::Layout::Square;
    return barcode_svg::write(modules, s.width, s.height, layout, QString());
}

} // namespace qv
