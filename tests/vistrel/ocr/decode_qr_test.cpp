// QR codes read from photos: trimming, the width cap, and when the debug line is printed.
#include "vistrel/client/win_scan_utils.h"
#include "vistrel/imaging/test_images.h"

#include <QTemporaryDir>
#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

namespace qv::test {
namespace {

// A Qt message handler is a plain function with no place for a context pointer, so the captured
// lines live in a static list that the handler and the tests both reach.
QStringList& debugLines() {
    static QStringList lines;
    return lines;
}

// While this handler is installed it replaces the previous one, so messages of other types are
// dropped: neither printed nor counted.
void keepDebugLines(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtDebugMsg) {
        debugLines().append(message);
    }
}

// A photo of `size` with the QR code of `text` drawn `codeSide` pixels wide in its middle.
QImage qrPhoto(const std::string& text, QSize size = {800, 600}, int codeSide = 400) {
    // The margin is four modules of white around the code, which readers need to find it. Centring
    // uses the size of the matrix that came back, not `codeSide`; a 400 pixel matrix in 800 x 600
    // starts at (200, 100).
    const ZXing::BitMatrix matrix =
        ZXing::MultiFormatWriter(ZXing::BarcodeFormat::QRCode).setMargin(4).encode(text, codeSide, codeSide);
    QImage photo(size, QImage::Format_RGB32);
    photo.fill(QColor(200, 200, 190));
    const int left = (size.width() - matrix.width()) / 2;
    const int top = (size.height() - matrix.height()) / 2;
    for (int y = 0; y < matrix.height(); ++y) {
        for (int x = 0; x < matrix.width(); ++x) {
            photo.setPixel(left + x, top + y, matrix.get(x, y) ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
        }
    }
    return photo;
}

class DecodeQrTest : public testing::Test {
protected:
    void SetUp() override {
        // The list outlives each test, so lines from an earlier one must go before the handler
        // starts to add new ones.
        debugLines().clear();
        previous_ = qInstallMessageHandler(keepDebugLines);
    }
    void TearDown() override { qInstallMessageHandler(previous_); }

    QString file(const char* name, const Bytes& bytes) {
        const QString path = dir_.filePath(name);
        writeFile(path, bytes);
        return path;
    }

    std::optional<QString> decode(const QString& path) { return runTask(decodeQrFromImage(path)); }

    QTemporaryDir dir_;
    QtMessageHandler previous_ = nullptr;
};

TEST_F(DecodeQrTest, GivesTheTrimmedText) {
    EXPECT_EQ(decode(file("hello.png", encodeImage(qrPhoto(" hello "), "PNG"))), QString("hello"));
    // A code that holds only spaces trims to nothing and counts as no result, but not as a
    // failure: no debug line is printed.
    EXPECT_EQ(decode(file("spaces.jpg", encodeImage(qrPhoto("   "), "JPEG", 95))), std::nullopt);
    EXPECT_TRUE(debugLines().isEmpty());
}

TEST_F(DecodeQrTest, WidePhotosAreSearchedAt1280PixelsWide) {
    // Only the width is capped and the aspect ratio is kept: 3000 * 1280 / 4000 = 960. A width of
    // exactly 1280 or less passes through, however tall the image is.
    EXPECT_EQ(qrSearchImage(QImage(4000, 3000, QImage::Format_RGB32)).size(), QSize(1280, 960));
    EXPECT_EQ(qrSearchImage(QImage(1280, 700, QImage::Format_RGB32)).size(), QSize(1280, 700));
    EXPECT_EQ(qrSearchImage(QImage(1000, 5000, QImage::Format_RGB32)).size(), QSize(1000, 5000));

    // At this scale the 1600 pixel code shrinks to 512 pixels and must still be readable.
    EXPECT_EQ(decode(file("wide.jpg", encodeImage(qrPhoto("LOT-4521", {4000, 3000}, 1600), "JPEG", 90))),
              QString("LOT-4521"));
}

TEST_F(DecodeQrTest, FailuresGiveNoneAndOneDebugLineOnceAnImageDecoded) {
    // Bytes that are no image at all give none silently, whereas the readable picture without a
    // code below gives one debug line.
    EXPECT_EQ(decode(file("garbage.bin", Bytes{'n', 'o', 'p', 'e', 0, 1, 2, 3})), std::nullopt);
    EXPECT_TRUE(debugLines().isEmpty());

    EXPECT_EQ(decode(file("text.png", encodeImage(textImage({"PORK"}), "PNG"))), std::nullopt);
    ASSERT_EQ(debugLines().size(), 1);
    EXPECT_TRUE(debugLines()[0].startsWith("[WinQR] decode failed: ")) << debugLines()[0].toStdString();

    // Emptied so that the last count covers just the two failures that follow, the cut PNG and the
    // missing path, which add two lines between them.
    debugLines().clear();
    Bytes damaged = encodeImage(qrPhoto("x"), "PNG");
    // Sixty bytes keep the PNG signature and its header chunk but cut off the pixel data.
    damaged.resize(60);
    EXPECT_EQ(decode(file("damaged.png", damaged)), std::nullopt);
    EXPECT_EQ(decode("/nope.png"), std::nullopt);
    EXPECT_EQ(debugLines().size(), 2);
}

} // namespace
} // namespace qv::test
