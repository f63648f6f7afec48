/*
 * Draws known text, hands it to the system recognizer as a camera frame and compares the text and
 * boxes that come back. Pixels go through CameraFrame, whose first plane supplies both the bytes
 * and the row stride. In each test the module folder is declared before the recognizer and so
 * outlives it.
 */
#include "core/platform/text_recognizer.h"

#include "core/platform/camera_platform.h"
#include "support/platform_modules.h"
#include "support/run_task.h"
#include "support/test_paths.h"

#include <QFont>
#include <QPainter>
#include <QTransform>

#include <gtest/gtest.h>

using namespace qv;

namespace {

// Dark text on white, large enough for the engine.
QImage textImage(const QStringList& lines) {
    // Two lines give a height of 300, with baselines at 100 and 220.
    QImage image(900, 120 * int(lines.size()) + 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setPixelSize(56);
    painter.setFont(font);
    painter.setPen(Qt::black);
    for (int i = 0; i < lines.size(); ++i) {
        // The point is the left end of the baseline, so the letters rise above it. The box check
        // further down relies on the 40.
        painter.drawText(QPoint(40, 100 + 120 * i), lines[i]);
    }
    return image;
}

// The rotation is only passed along. The image must already be turned to match it.
RecognizerInput inputOf(const QImage& image, int rotation) {
    const CameraFrame frame = CameraFrame::fromImage(image);
    return {frame.planes.first().bytes, frame.size, rotation, frame.planes.first().bytesPerRow};
}

QStringList textsOf(const QList<RecognizedBlock>& blocks) {
    QStringList texts;
    for (const RecognizedBlock& block : blocks) {
        for (const RecognizedLine& line : block.lines) {
            texts << line.text;
        }
    }
    return texts;
}

} // namespace

TEST(TextRecognizer, ReadsLinesOfATurnedFrameWithTheirUprightBoxes) {
    const test::ModuleFolder modules(test::besideTestExecutable(QV_TEST_MODULE_DIR));
    SystemTextRecognizer recognizer;
    const QImage upright = textImage({QStringLiteral("SER 12345678"), QStringLiteral("ID 9876543210")});
    struct Case {
        int rotation;
    };
    for (const Case c : {Case{0}, Case{90}, Case{270}}) {
        SCOPED_TRACE(c.rotation);
        // The camera's frame is the upright picture turned back by the rotation.
        const QImage frame = upright.transformed(QTransform().rotate(-c.rotation));
        const auto blocks = test::runTask(recognizer.recognize(inputOf(frame, c.rotation)), std::chrono::seconds(60));
        const QStringList texts = textsOf(blocks);
        ASSERT_EQ(texts, (QStringList{"SER 12345678", "ID 9876543210"}));
        const QRectF first = blocks.first().lines.first().box;
        // Boxes must be in upright coordinates. One left in the coordinates of a frame turned by
        // 90 could reach down to 900, far outside the upright height of 300.
        EXPECT_TRUE(QRectF(upright.rect()).contains(first));
        EXPECT_LT(first.top(), blocks.last().lines.last().box.top());
        // The text was drawn at x 40. The tolerance allows for the blank edge of the first letter
        // and the engine's own margin.
        EXPECT_NEAR(first.left(), 40, 12);
    }
}

TEST(TextRecognizer, FramesThatDoNotHoldTheirPixelsFail) {
    const test::ModuleFolder modules(test::besideTestExecutable(QV_TEST_MODULE_DIR));
    SystemTextRecognizer recognizer;
    const QImage image = textImage({QStringLiteral("A1")});
    RecognizerInput shortBytes = inputOf(image, 0);
    // Ten bytes are less than one row, so only the end of the last row is lacking.
    shortBytes.bgra.chop(10);
    RecognizerInput narrowStride = inputOf(image, 0);
    // A row of 900 pixels at four bytes each needs 3600 bytes, and this stride of 3596 is one
    // pixel short.
    narrowStride.bytesPerRow = image.width() * 4 - 4;
    // The third input is default-constructed and checks that having no frame at all fails in the
    // same way.
    for (const RecognizerInput& input : {shortBytes, narrowStride, RecognizerInput{}}) {
        EXPECT_THROW(test::runTask(recognizer.recognize(input), std::chrono::seconds(60)), TextRecognitionError);
    }
    // A blank frame is read and holds nothing.
    QImage blank(320, 240, QImage::Format_RGB32);
    blank.fill(Qt::white);
    EXPECT_TRUE(test::runTask(recognizer.recognize(inputOf(blank, 0)), std::chrono::seconds(60)).isEmpty());
}
