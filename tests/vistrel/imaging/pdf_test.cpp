// PDF page count and page rendering, with documents written in the test.
#include "vistrel/imaging/test_images.h"

#include <QPageSize>
#include <QPdfWriter>
#include <cmath>
#include <limits>

namespace qv::test {
namespace {

using vistrel::EncodableMap;
using vistrel::EncodableValue;

// One page of `points` per entry, each with a black square in its top-left corner and the rest left
// transparent.
Bytes pdfOf(const std::vector<QSizeF>& pages) {
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner scope ends the painter first and the writer after it, before `data` is read;
        // until then the document is not complete.
        QPdfWriter writer(&buffer);
        // At 72 dots per inch one device unit is one point, so the square drawn below is 50 points
        // wide and high.
        writer.setResolution(72);
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        // The size has to be set before a page begins: here for the first page, before the painter
        // starts, and in the loop ahead of newPage(). The list must not be empty, as front() is
        // read.
        writer.setPageSize(QPageSize(pages.front(), QPageSize::Point));
        QPainter painter(&writer);
        for (std::size_t i = 0; i < pages.size(); ++i) {
            if (i > 0) {
                writer.setPageSize(QPageSize(pages[i], QPageSize::Point));
                writer.newPage();
            }
            painter.fillRect(QRectF(0, 0, 50, 50), Qt::black);
        }
    }
    return Bytes(data.begin(), data.end());
}

class PdfTest : public PluginChannelTest {};

TEST_F(PdfTest, CountsPagesAndChecksThePageNumber) {
    const Bytes pdf = pdfOf({{612, 792}, {612, 792}, {612, 792}});

    EXPECT_EQ(call("getPdfPageCount", EncodableMap{{"pdfBytes", pdf}}), EncodableValue(3));
    // Pages count from 0, so 3 is the first number past the end of this document and 2, rendered
    // below, is its last page.
    for (const int page : {3, -1, std::numeric_limits<std::int32_t>::min()}) {
        EXPECT_EQ(errorOf("renderPdfPage", EncodableMap{{"pdfBytes", pdf}, {"page", page}}),
                  (ErrorReply{"INVALID_ARG", "Page out of range"}))
            << page;
    }
    EXPECT_TRUE(
        isJpeg(callBytes("renderPdfPage", EncodableMap{{"pdfBytes", pdf}, {"page", 2}, {"scale", 0.5}})));
}

TEST_F(PdfTest, RendersAtTheScaleCappedAt3000Pixels) {
    struct Case {
        QSizeF page;
        std::optional<double> scale;
        QSize expected;
    };
    // The expected size is the page in points times the scale, with the scale lowered when the
    // longer side would pass 3000 pixels. 5000 by 2000 at 2.0 would be 10000 wide, so the scale
    // falls to 3000 / 5000 = 0.6, which gives 3000 by 1200.
    const std::vector<Case> cases{
        {{612, 792}, 1.5, {918, 1188}},    {{612, 792}, std::nullopt, {1224, 1584}}, // the default scale 2.0
        {{1000, 1500}, 2.0, {2000, 3000}}, // a side of exactly 3000 is not capped
        {{800, 1600}, 2.0, {1500, 3000}},  // the scale becomes 1.875
        {{5000, 2000}, 2.0, {3000, 1200}},
    };
    for (const auto& c : cases) {
        EncodableMap args{{"pdfBytes", pdfOf({c.page})}};
        // Without a scale the key is left out altogether, so the plug-in's default applies.
        if (c.scale) {
            args.emplace("scale", *c.scale);
        }
        const Bytes jpeg = callBytes("renderPdfPage", args);
        ASSERT_TRUE(isJpeg(jpeg));
        const QImage image = decodeImage(jpeg);
        EXPECT_EQ(image.size(), c.expected) << c.page.width() << "x" << c.page.height();
        // At 1.5 the 50-point square ends at pixel 75, so (20, 20) lies well inside it and (600,
        // 900) well outside. The grey limits leave room for JPEG's losses.
        if (c.page == QSizeF(612, 792) && c.scale == 1.5) {
            // The square is drawn; what the page leaves transparent comes out white.
            EXPECT_LT(qGray(image.pixel(20, 20)), 40);
            EXPECT_GT(qGray(image.pixel(600, 900)), 245);
        }
    }
}

TEST_F(PdfTest, BadDocumentsAndScalesAnswerTheFailureCodes) {
    // One document has no bytes at all, the other begins like a PDF header and then stops.
    for (const Bytes& bytes : {Bytes{}, Bytes{'%', 'P', 'D', 'F', '-', 'x'}}) {
        const auto countError = errorOf("getPdfPageCount", EncodableMap{{"pdfBytes", bytes}});
        ASSERT_TRUE(countError.has_value());
        EXPECT_EQ(countError->code, "PDF_READ_FAILED");
        EXPECT_FALSE(countError->message.isEmpty());
        const auto renderError = errorOf("renderPdfPage", EncodableMap{{"pdfBytes", bytes}});
        ASSERT_TRUE(renderError.has_value());
        EXPECT_EQ(renderError->code, "PDF_RENDER_FAILED");
        // Both methods must give the same reason for the same bytes; only the code tells which of
        // them failed.
        EXPECT_EQ(renderError->message, countError->message);
    }
    const Bytes pdf = pdfOf({{612, 792}});
    // NaN and infinity need cases of their own: neither is less than or equal to zero, so a test
    // for positive scales written that way would let both through.
    for (const double scale : {0.0, -1.0, std::nan(""), std::numeric_limits<double>::infinity()}) {
        EXPECT_EQ(errorOf("renderPdfPage", EncodableMap{{"pdfBytes", pdf}, {"scale", scale}}),
                  (ErrorReply{"PDF_RENDER_FAILED", "Invalid scale"}))
            << scale;
    }
}

} // namespace
} // namespace qv::test
