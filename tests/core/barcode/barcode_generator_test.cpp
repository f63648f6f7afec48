/*
 * Builds barcodes as SVG, rasterises them and reads them back with ZXing, so the bars are checked
 * by what a scanner would get and not by comparing markup. A table of symbology names and contents
 * drives the first test through drawAndRead, which returns the size, the caption and the decoded
 * result together. The second test covers characters that have a meaning in XML.
 */
#include "core/barcode/barcode_generator.h"

#include <ZXing/ReadBarcode.h>

#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <gtest/gtest.h>

using namespace qv;
using ZXing::BarcodeFormat;

namespace {

struct Drawn {
    QSize size;
    QRectF viewBox;
    QString caption; // the <text> under the bars, "" when none
    ZXing::Result read;
};

// Renders the SVG three times larger on a white page with a margin, as a printer would, and reads it.
Drawn drawAndRead(const QString& svg) {
    Drawn out;
    QSvgRenderer renderer(svg.toUtf8());
    // A fatal assertion needs a void function, so a bad SVG is only recorded here and the drawing
    // goes on.
    EXPECT_TRUE(renderer.isValid()) << svg.toStdString();
    out.size = renderer.defaultSize();
    out.viewBox = renderer.viewBoxF();
    // The caption is taken as raw markup, with entities left as they are, so contents compared
    // with it must need no escaping.
    const auto text = QRegularExpression(QStringLiteral("<text[^>]*>([^<]*)</text>")).match(svg);
    out.caption = text.hasMatch() ? text.captured(1) : QString();
    constexpr int kScale = 2;
    constexpr int kMargin = 40;
    QImage page(out.size * kScale + QSize(2 * kMargin, 2 * kMargin), QImage::Format_Grayscale8);
    page.fill(Qt::white);
    QPainter painter(&page);
    renderer.render(&painter, QRectF(kMargin, kMargin, out.size.width() * kScale, out.size.height() * kScale));
    // Painting has to be finished before the pixels are read directly from the image.
    painter.end();
    ZXing::DecodeHints hints;
    hints.setTryHarder(true);
    // Keeps the start and stop letters in the text; without it "A123B" would not come back whole.
    hints.setReturnCodabarStartEnd(true);
    // The view reads the page's own memory, so the page must live until the read is done. The row
    // stride is passed because QImage may pad its lines.
    const ZXing::ImageView view(page.constBits(), page.width(), page.height(), ZXing::ImageFormat::Lum,
                                static_cast<int>(page.bytesPerLine()));
    out.read = ZXing::ReadBarcode(view, hints);
    return out;
}

struct Case {
    const char* symbology;
    const char* content;
    BarcodeFormat format; // None: the content is refused and the result is ""
    int width = 0;
    int height = 0;
    bool captioned = false;
    const char* symbologyId = nullptr; // checked when given
};

} // namespace

TEST(BarcodeGenerator, SymbologyAndSizeByNameDrawnAsReadableSvg) {
    // Names match whatever their case, and the name also sets the size. A name that is not
    // recognised, such as "pallet tag", gives an uncaptioned Aztec code of 200 by 80, while
    // "aztec" itself gives 200 by 200. For 4006381333931 the weighted sum is 20 + 3 * 23 = 89, so
    // the check digit is 1 and the same number ending in 2 is refused.
    const Case cases[] = {
        {"CODE 39", "PLANT-7", BarcodeFormat::Code39, 200, 80, true},
        {"Code 128", "ABC-123", BarcodeFormat::Code128, 200, 80, true},
        {"code 93", "LOT42", BarcodeFormat::Code93, 200, 80, true},
        {"qr code", "https://x/1", BarcodeFormat::QRCode, 200, 200, false},
        {"PDF417", "abc", BarcodeFormat::PDF417, 200, 30, false},
        {"Data Matrix", "DM-1", BarcodeFormat::DataMatrix, 200, 200, false},
        {"EAN-13", "4006381333931", BarcodeFormat::EAN13, 200, 80, true},
        {"UPC-A", "036000291452", BarcodeFormat::UPCA, 200, 80, true},
        {"UPC-E", "01234565", BarcodeFormat::UPCE, 100, 80, true},
        {"Interleaved 2 of 5", "12345678", BarcodeFormat::ITF, 200, 80, true},
        {"Interleaved 2 of 5", "123", BarcodeFormat::None},
        {"EAN-8", "1234ABCD", BarcodeFormat::None},
        {"EAN-13", "40063813339AB", BarcodeFormat::None},
        {"EAN-13", "4006381333932", BarcodeFormat::None}, // bad check digit
        {"Codabar", "A123B", BarcodeFormat::Aztec, 200, 80, false},
        {"codebar", "A123B", BarcodeFormat::Codabar, 200, 80, true},
        {"GS1-128", "0112345678901231", BarcodeFormat::Code128, 200, 80, true, "]C1"},
        {"pallet tag", "x", BarcodeFormat::Aztec, 200, 80, false},
        {"aztec", "box 9", BarcodeFormat::Aztec, 200, 200, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.symbology) + " / " + c.content);
        const QString svg = BarcodeGenerator::buildBarcode(QString::fromUtf8(c.symbology), QString::fromUtf8(c.content));
        if (c.format == BarcodeFormat::None) {
            EXPECT_EQ(svg, QString());
            continue;
        }
        const Drawn drawn = drawAndRead(svg);
        EXPECT_EQ(drawn.size, QSize(c.width, c.height));
        EXPECT_EQ(drawn.viewBox, QRectF(0, 0, c.width, c.height));
        EXPECT_EQ(drawn.caption, c.captioned ? QString::fromUtf8(c.content) : QString());
        if (c.captioned) {
            // The font is a fifth of the height: 80 gives font-size 16.
            EXPECT_TRUE(svg.contains(QStringLiteral("font-size=\"%1\"").arg(c.height / 5.0))) << svg.toStdString();
        }
        ASSERT_TRUE(drawn.read.isValid()) << svg.toStdString();
        EXPECT_EQ(drawn.read.format(), c.format);
        EXPECT_EQ(drawn.read.text(), c.content);
        // GS1-128 is decoded with the format Code128 too; only the identifier "]C1" tells the two
        // apart.
        if (c.symbologyId) {
            EXPECT_EQ(drawn.read.symbologyIdentifier(), c.symbologyId);
        }
    }
}

TEST(BarcodeGenerator, CaptionIsEscapedAsXmlText) {
    const QString svg = BarcodeGenerator::buildBarcode(QStringLiteral("code 128"), QStringLiteral("A<&>B"));
    EXPECT_TRUE(svg.contains(QStringLiteral("A&lt;&amp;&gt;B"))) << svg.toStdString();
    // Only the caption is escaped; the bars carry the content as it was given.
    EXPECT_EQ(drawAndRead(svg).read.text(), "A<&>B");
}
